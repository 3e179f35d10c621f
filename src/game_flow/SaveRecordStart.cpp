// Loading, sizing and saving the record at the start of a run.
#include "game_flow/SaveRecordStart.h"

#include "game_flow/CParameter.h"
#include "game_flow/CSaveData.h"
#include "game_flow/SoundOptions.h"
#include "platform/data/Assets.h"

namespace {
// The first ModelDataSetup's model list below `object` (an object of a scene file), or none.
std::optional<int> ModelCount(const engine::Json& object) {
    // An object's own components are searched before its children, so the match nearest the root
    // of a branch wins.
    if (const auto components = object.find("components"); components != object.end() && components->is_array())
        for (const engine::Json& c : *components)
            if (c.is_object() && c.value("type", "") == "ModelDataSetup") {
                const auto list = c.find("m_ModelDataList");
                // A set-up without a list array answers 0, which ends the search; only nullopt
                // lets it go on.
                return list != c.end() && list->is_array() ? static_cast<int>(list->size()) : 0;
            }
    if (const auto children = object.find("children"); children != object.end() && children->is_array())
        for (const engine::Json& child : *children)
            if (child.is_object())
                if (std::optional<int> n = ModelCount(child)) return n;
    return std::nullopt;
}
}  // namespace

std::optional<int> TitleSkinCount() {
    const std::shared_ptr<const engine::Json> scene = engine::Assets::ReadJsonKept("scenes/B_Title.json");
    if (!scene || !scene->is_object()) return std::nullopt;
    const auto objects = scene->find("objects");
    if (objects == scene->end() || !objects->is_array()) return std::nullopt;
    for (const engine::Json& object : *objects)
        if (object.is_object())
            if (std::optional<int> n = ModelCount(object)) return n;
    return std::nullopt;
}

CParameter* StartSaveRecord(engine::GameObject** catalogueObject, std::optional<int> skinCount) {
    CSaveData* save = CSaveData::Instance();
    // Loading comes first because making the catalogue works on the record's star list.
    if (save) save->Load();
    CParameter* catalogue = CParameter::FindOrMake(catalogueObject);
    if (save && save->m_SaveData) {
        // A count from the caller spares reading the title scene; when neither gives one, the
        // flags keep their length.
        if (!skinCount) skinCount = TitleSkinCount();
        // With 5 skins stored and 8 counted, SkinInit adds three flags of 0; equal counts leave
        // the flags alone.
        if (skinCount && save->m_SaveData->m_SkinNum != *skinCount) save->m_SaveData->SkinInit(*skinCount);
        save->Save();
    }
    // Must follow the load, since it reads the switches from the record; it checks for a missing
    // record itself.
    ApplyStoredSoundSwitches();
    return catalogue;
}
