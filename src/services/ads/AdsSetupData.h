// The ad networks' identifiers, read from config/ads_setup.json: configuration, never compiled in.
#pragma once

#include <string>

#include "platform/data/Fields.h"
#include "platform/storage/JsonReader.h"

struct AdsSetupData {
    std::string networkAGameId;         // 7 decimal digits
    std::string appId;                  // 38 characters: publisher part, '~', application part
    std::string adUnitId_Banner;        // 38 characters each: publisher part, '/', unit part
    std::string adUnitId_Interstitial;
    std::string adUnitId_Rewarded;
    std::string NETWORKC_SDK_KEY;       // 86 letters, digits, '-' and '_'; nothing in the game reads it

    // The shipped file (or the data folder's copy). A value of the wrong form is logged and kept.
    static const AdsSetupData& Get();
    static AdsSetupData FromJson(const engine::Json& json, const std::string& fileName);
    // The names of the values whose form is wrong.
    std::string WrongForms() const;
    static void Fields(engine::FieldList<AdsSetupData>& f);
};
