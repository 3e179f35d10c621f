// Loading and narrowing the local ad networks' behaviour.
#include "services/ads/AdNetworksConfig.h"

#include <charconv>

#include "platform/core/Log.h"
#include "platform/data/FieldList.h"
#include "services/ads/AdsConfigFile.h"

using engine::Json;

namespace {
// Holds the ad networks' behaviour for the run, loaded on first use. Current reads the JSON file,
// builds the settings through FromJson and the field tables, and lets Apply lay the stored choice
// over them; later calls return the same object. SetChoice and Reset drop the loaded settings so
// that the next Current builds them again, while SetCurrent puts its own in place without the file
// or the choice.
constexpr const char* kFileName = "ads_networks.json";
constexpr float kLongestSeconds = 600.0f;  // of a load, an ad, or the wait for its close button

// Empty means that nothing has been loaded yet, which is what Current tests.
std::optional<AdNetworksConfig>& Loaded() {
    static std::optional<AdNetworksConfig> config;
    return config;
}
std::string& Choice() {
    static std::string choice;
    return choice;
}

}  // namespace

bool AdNetworksConfig::IsChoice(const std::string& choice) {
    // Tries the choice on a throwaway object, so the accepted words are defined in Apply alone.
    AdNetworksConfig probe;
    return !probe.Apply(choice).has_value();
}

std::optional<std::string> AdNetworksConfig::Apply(const std::string& choice) {
    if (choice == "config") {
        // as the file says
    } else if (choice == "always") {
        enabled = true;
        // Removes the chances of failure but leaves loadDelay, so answers still take their
        // configured time.
        for (AdNetworkBehaviour* n : Networks()) {
            n->fillRate = 1.0f;
            n->failLoads = false;
            n->unshowableRate = 0.0f;
        }
    } else if (choice == "never") {
        enabled = false;
    } else if (choice == "fail") {
        enabled = true;
        // The networks stay enabled here so that a load is still answered, with a failure; "never"
        // gives no answer at all.
        for (AdNetworkBehaviour* n : Networks()) n->failLoads = true;
    } else if (choice.starts_with("seed=")) {
        const std::string digits = choice.substr(5);
        uint32_t s = 0;
        auto [p, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), s);
        // "seed=42" sets 42. "seed=", "seed=-1", "seed=4x" and "seed=4294967296", which is one
        // past the 32-bit range, give the message and leave the seed as it was.
        if (digits.empty() || ec != std::errc() || p != digits.data() + digits.size()) return "seed=N needs a whole number";
        seed = s;
    } else {
        return "the ad networks' behaviour is config, always, never, fail or seed=N";
    }
    return std::nullopt;
}

void AdNetworkBehaviour::Fields(engine::FieldList<AdNetworkBehaviour>& f) {
    using engine::Within;
    f("fillRate", &AdNetworkBehaviour::fillRate, Within{0, 1});
    f("loadDelay", &AdNetworkBehaviour::loadDelay, Within{0, kLongestSeconds});
    f("failLoads", &AdNetworkBehaviour::failLoads);
    f("unshowableRate", &AdNetworkBehaviour::unshowableRate, Within{0, 1});
}

void AdNetworksConfig::Fields(engine::FieldList<AdNetworksConfig>& f) {
    using engine::Within;
    f("enabled", &AdNetworksConfig::enabled);
    f("seed", &AdNetworksConfig::seed);
    f("interstitialCloseAfter", &AdNetworksConfig::interstitialCloseAfter, Within{0, kLongestSeconds});
    f("rewardedLength", &AdNetworksConfig::rewardedLength, Within{0, kLongestSeconds});
    f("NetworkA", &AdNetworksConfig::networkA);
    f("NetworkB", &AdNetworksConfig::networkB);
    f("NetworkC", &AdNetworksConfig::networkC);
}

AdNetworksConfig AdNetworksConfig::FromJson(const Json& j, const std::string& fileName) {
    AdNetworksConfig c;
    if (!j.is_object()) {
        engine::Debug::Log("warning: " + fileName + ": not a JSON object; the ad networks keep their defaults");
        return c;
    }
    engine::FieldList<AdNetworksConfig>::ReadSettings(c, j, fileName);
    return c;
}

const AdNetworksConfig& AdNetworksConfig::Current() {
    std::optional<AdNetworksConfig>& loaded = Loaded();
    if (!loaded) {
        std::string where;
        const std::optional<Json> json = ReadAdsConfig(kFileName, where);
        // Without a file the member defaults apply; otherwise the name put into where lets
        // FromJson's log lines say which file they mean.
        loaded = json ? FromJson(*json, where) : AdNetworksConfig{};
        // Comes after the file so that the choice wins over it. A choice that Apply does not know
        // changes nothing.
        if (!Choice().empty()) loaded->Apply(Choice());
    }
    return *loaded;
}

void AdNetworksConfig::SetCurrent(const AdNetworksConfig& config) { Loaded() = config; }

void AdNetworksConfig::SetChoice(const std::string& choice) {
    Choice() = choice;
    // A reference taken from Current earlier points into this storage and must not be used after
    // the reset.
    Loaded().reset();
}

void AdNetworksConfig::Reset() {
    Choice().clear();
    Loaded().reset();
}
