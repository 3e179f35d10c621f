// Reading and checking the ad networks' identifiers.
#include "services/ads/AdsSetupData.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "platform/core/Log.h"
#include "platform/data/FieldList.h"
#include "services/ads/AdsConfigFile.h"

namespace {
// Reads the networks' identifiers from a JSON file and checks their shape. Get reads the file on
// its first call and keeps the result for later ones; FromJson fills the fields, then logs the
// names WrongForms returns. An unreadable file or one that holds no object leaves the identifiers
// empty, with a warning.
constexpr const char* kSetupFile = "ads_setup.json";

bool AllOf(const std::string& s, int (*test)(int)) {
    // The cast is needed because the ctype tests are undefined for negative values, which a plain
    // char can hold. An empty string passes, so length has to be checked apart.
    return std::all_of(s.begin(), s.end(), [test](char c) { return test(static_cast<unsigned char>(c)) != 0; });
}
int IsKeyChar(int c) { return std::isalnum(c) || c == '-' || c == '_'; }
// "ca-app-pub-" publisher digits, the separator, digits: 38 characters.
bool IsNetworkBId(const std::string& s, char separator) {
    // The prefix contains neither '~' nor '/', so in a matching id the separator lies at 11 or
    // later and at - 11 cannot wrap. With 16 publisher digits it sits at 27 and 10 digits follow:
    // 11 + 16 + 1 + 10 = 38.
    const size_t at = s.find(separator);
    return s.size() == 38 && s.starts_with("ca-app-pub-") && at != std::string::npos &&
           AllOf(s.substr(11, at - 11), &isdigit) && AllOf(s.substr(at + 1), &isdigit);
}
}  // namespace

std::string AdsSetupData::WrongForms() const {
    std::string wrong;
    auto check = [&wrong](bool ok, const char* name) {
        // The separator goes in front of later names only: two failures give "networkAGameId,
        // appId".
        if (!ok) wrong += (wrong.empty() ? "" : ", ") + std::string(name);
    };
    check(networkAGameId.size() == 7 && AllOf(networkAGameId, &isdigit), "networkAGameId");
    check(IsNetworkBId(appId, '~'), "appId");
    check(IsNetworkBId(adUnitId_Banner, '/'), "adUnitId_Banner");
    check(IsNetworkBId(adUnitId_Interstitial, '/'), "adUnitId_Interstitial");
    check(IsNetworkBId(adUnitId_Rewarded, '/'), "adUnitId_Rewarded");
    check(NETWORKC_SDK_KEY.size() == 86 && AllOf(NETWORKC_SDK_KEY, &IsKeyChar), "NETWORKC_SDK_KEY");
    return wrong;
}

void AdsSetupData::Fields(engine::FieldList<AdsSetupData>& f) {
    f("networkAGameId", &AdsSetupData::networkAGameId);
    f("appId", &AdsSetupData::appId);
    f("adUnitId_Banner", &AdsSetupData::adUnitId_Banner);
    f("adUnitId_Interstitial", &AdsSetupData::adUnitId_Interstitial);
    f("adUnitId_Rewarded", &AdsSetupData::adUnitId_Rewarded);
    f("NETWORKC_SDK_KEY", &AdsSetupData::NETWORKC_SDK_KEY);
}

AdsSetupData AdsSetupData::FromJson(const engine::Json& j, const std::string& fileName) {
    AdsSetupData d;
    if (!j.is_object()) {
        engine::Debug::Log("warning: " + fileName + ": not a JSON object; the ad networks get no identifiers");
        return d;
    }
    engine::FieldList<AdsSetupData>::ReadSettings(d, j, fileName);
    if (const std::string wrong = d.WrongForms(); !wrong.empty())
        engine::Debug::Log("warning: " + fileName + ": identifiers of the wrong form: " + wrong);
    return d;
}

const AdsSetupData& AdsSetupData::Get() {
    static std::optional<AdsSetupData> data;
    if (!data) {
        std::string where;
        const std::optional<engine::Json> json = ReadAdsConfig(kSetupFile, where);
        data = json ? FromJson(*json, where) : AdsSetupData{};
        if (!json) engine::Debug::Log("warning: " + where + ": unreadable; the ad networks get no identifiers");
    }
    return *data;
}
