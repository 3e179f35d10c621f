// Reading an ad configuration file through the one JSON reader.
#include "services/ads/AdsConfigFile.h"

#include "platform/core/AppPaths.h"
#include "platform/core/Log.h"
#include "platform/data/Assets.h"

std::optional<engine::Json> ReadAdsConfig(const std::string& fileName, std::string& where) {
    where = engine::AppPaths::persistentDataPath() + "/" + fileName;
    std::string error;
    bool missing = false;
    // The missing flag tells an absent copy, which is normal and silent, from a broken one, which
    // is logged before falling back. where changes only after that, so the warning concerns the
    // player's copy.
    if (auto own = engine::ReadJsonFile(where, error, {}, &missing)) return own;
    if (!missing) engine::Debug::Log("warning: " + error + "; the shipped " + fileName + " is used");
    where = "config/" + fileName;
    return engine::Assets::ReadJson(where);
}
