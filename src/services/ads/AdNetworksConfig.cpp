// Loading and narrowing the local ad networks' behaviour.
#include "services/ads/AdNetworksConfig.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/core/Log.h"
#include "services/ads/AdsConfigFile.h"

using engine::Json;

namespace {
constexpr const char* kFileName = "ads_networks.json";
constexpr float kLongestSeconds = 600.0f;  // of a load, an ad, or the wait for its close button

std::optional<AdNetworksConfig>& Loaded() {
    static std::optional<AdNetworksConfig> config;
    return config;
}
std::string& Choice() {
    static std::string choice;
    return choice;
}

template <class T>
void Read(const Json& j, const char* key, T& out, const std::string& where) {
    if (!j.contains(key)) return;
    try {
        out = j.at(key).get<T>();
    } catch (const Json::exception&) {
        engine::Debug::Log("warning: " + where + ": '" + key + "' has the wrong type; kept the default");
    }
}

// A number member held to [lo, hi]: out of it (or not a number at all, like 1e39 as a float) it is
// clamped with a warning naming the member.
void ReadIn(const Json& j, const char* key, float& out, float lo, float hi, const std::string& where) {
    const float before = out;
    Read(j, key, out, where);
    if (out >= lo && out <= hi) return;
    const float clamped = std::isnan(out) ? before : std::clamp(out, lo, hi);
    engine::Debug::Log("warning: " + where + ": '" + key + "' is out of its range " + std::to_string(lo) + ".." +
                       std::to_string(hi) + "; clamped to " + std::to_string(clamped));
    out = clamped;
}

void ReadNetwork(const Json& j, const char* key, AdNetworkBehaviour& n, const std::string& where) {
    if (!j.contains(key) || !j.at(key).is_object()) return;
    const Json& o = j.at(key);
    const std::string at = where + ": " + key;
    ReadIn(o, "fillRate", n.fillRate, 0.0f, 1.0f, at);
    ReadIn(o, "loadDelay", n.loadDelay, 0.0f, kLongestSeconds, at);
    Read(o, "failLoads", n.failLoads, at);
    ReadIn(o, "unshowableRate", n.unshowableRate, 0.0f, 1.0f, at);
}
}  // namespace

bool AdNetworksConfig::IsChoice(const std::string& choice) {
    AdNetworksConfig probe;
    return !probe.Apply(choice).has_value();
}

std::optional<std::string> AdNetworksConfig::Apply(const std::string& choice) {
    if (choice == "config") {
        // as the file says
    } else if (choice == "always") {
        enabled = true;
        for (AdNetworkBehaviour* n : {&networkA, &networkB, &networkC}) {
            n->fillRate = 1.0f;
            n->failLoads = false;
            n->unshowableRate = 0.0f;
        }
    } else if (choice == "never") {
        enabled = false;
    } else if (choice == "fail") {
        enabled = true;
        for (AdNetworkBehaviour* n : {&networkA, &networkB, &networkC}) n->failLoads = true;
    } else if (choice.starts_with("seed=")) {
        const std::string digits = choice.substr(5);
        uint32_t s = 0;
        auto [p, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), s);
        if (digits.empty() || ec != std::errc() || p != digits.data() + digits.size()) return "seed=N needs a whole number";
        seed = s;
    } else {
        return "the ad networks' behaviour is config, always, never, fail or seed=N";
    }
    return std::nullopt;
}

AdNetworksConfig AdNetworksConfig::FromJson(const Json& j, const std::string& fileName) {
    AdNetworksConfig c;
    if (!j.is_object()) {
        engine::Debug::Log("warning: " + fileName + ": not a JSON object; the ad networks keep their defaults");
        return c;
    }
    Read(j, "enabled", c.enabled, fileName);
    Read(j, "seed", c.seed, fileName);
    ReadIn(j, "interstitialCloseAfter", c.interstitialCloseAfter, 0.0f, kLongestSeconds, fileName);
    ReadIn(j, "rewardedLength", c.rewardedLength, 0.0f, kLongestSeconds, fileName);
    ReadNetwork(j, "NetworkA", c.networkA, fileName);
    ReadNetwork(j, "NetworkB", c.networkB, fileName);
    ReadNetwork(j, "NetworkC", c.networkC, fileName);
    return c;
}

const AdNetworksConfig& AdNetworksConfig::Current() {
    std::optional<AdNetworksConfig>& loaded = Loaded();
    if (!loaded) {
        std::string where;
        const std::optional<Json> json = ReadAdsConfig(kFileName, where);
        loaded = json ? FromJson(*json, where) : AdNetworksConfig{};
        if (!Choice().empty()) loaded->Apply(Choice());
    }
    return *loaded;
}

void AdNetworksConfig::SetCurrent(const AdNetworksConfig& config) { Loaded() = config; }

void AdNetworksConfig::SetChoice(const std::string& choice) {
    Choice() = choice;
    Loaded().reset();
}

void AdNetworksConfig::Reset() {
    Choice().clear();
    Loaded().reset();
}
