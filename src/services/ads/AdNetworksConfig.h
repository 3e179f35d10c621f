// How the game's local ad networks behave: fill rates, load times and failures, seeded so that
// a run repeats. Read from config/ads_networks.json (a copy in the data folder wins), narrowed by
// the harness's --ads choice.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/data/Fields.h"
#include "platform/storage/JsonReader.h"

struct AdNetworkBehaviour {
    float fillRate = 1.0f;        // chance that a load brings an ad, 0..1
    float loadDelay = 1.5f;       // seconds from a load to its answer
    bool failLoads = false;       // every load fails
    float unshowableRate = 0.0f;  // chance that a ready placement holds nothing showable (NetworkA)

    static void Fields(engine::FieldList<AdNetworkBehaviour>& f);
};

struct AdNetworksConfig {
    bool enabled = true;  // false: the networks load nothing and never answer
    AdNetworkBehaviour networkA, networkB, networkC;
    uint32_t seed = 1;
    float interstitialCloseAfter = 3.0f;  // seconds before an interstitial can be closed
    float rewardedLength = 6.0f;          // seconds of a rewarded video

    // Every network's behaviour, in the networks' order.
    std::array<AdNetworkBehaviour*, 3> Networks() { return {&networkA, &networkB, &networkC}; }

    // Applies a harness choice: "config" (the file as it is), "always", "never", "fail" or "seed=N".
    // The message when it is none.
    std::optional<std::string> Apply(const std::string& choice);
    static bool IsChoice(const std::string& choice);

    // The run's behaviour: the shipped file, or the data folder's copy, then the chosen override.
    static const AdNetworksConfig& Current();
    static void SetCurrent(const AdNetworksConfig& config);
    // The harness's --ads choice, applied on the next Current() that loads the files.
    static void SetChoice(const std::string& choice);
    // Forgets the loaded behaviour (and the choice) so the files are read again.
    static void Reset();
    // Reads the file's JSON; bad members keep their defaults with a log line.
    static AdNetworksConfig FromJson(const engine::Json& json, const std::string& fileName);
    // The file's members, with their ranges.
    static void Fields(engine::FieldList<AdNetworksConfig>& f);
};
