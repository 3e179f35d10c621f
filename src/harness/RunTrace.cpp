// A replay runs the recorded events with the recorded start and compares every frame's hash.
#include "harness/RunTrace.h"

#include <cstdio>

#include "game_flow/CParameter.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/storage/FileStore.h"

using namespace engine;

namespace {
// Records a run, replays one, or does both, and tells at the end whether a replay matched. Prepare
// comes first, as it loads the recording and overwrites the start options with its values; Attach
// then feeds the recorded events to the script, hooks the recorder to the input and keeps the
// physics that AfterFrame reads. AfterFrame adds each frame's body positions to the hash. Finish
// writes the recording, compares the hashes and answers the result: 0 for success, 1 for a failed
// write, 3 for a difference.
int CurrentSkin() {
    GameObject* go = GameObject::Find("GameParameter");
    CParameter* p = go ? go->GetComponent<CParameter>() : nullptr;
    return p ? p->m_UseModelIndex : 0;
}
}  // namespace

std::optional<std::string> RunTrace::Prepare(HarnessOptions& o) {
    if (!o.replayFile.empty()) {
        std::string error;
        const std::optional<Json> j = ReadJsonFile(o.replayFile, error);
        if (!j) return error;
        replay_ = Recording::FromJson(*j, error);
        if (!replay_) return o.replayFile + ": " + error;
        if (replay_->build != Recording::BuildId())
            std::printf("flingdoll: %s was recorded by build %s; this is build %s\n", o.replayFile.c_str(),
                        replay_->build.c_str(), Recording::BuildId());
        // The recorded skin is not among these values: the options have no place for it, so Finish
        // compares it instead.
        o.scene = replay_->scene;
        o.stage = replay_->stage;
        o.seed = replay_->seed;
        o.dt = replay_->dt;
        o.screenWidth = replay_->screenWidth;
        o.screenHeight = replay_->screenHeight;
        o.safeArea = replay_->safeArea;
        o.ads = replay_->ads;
        o.frames = replay_->frames;
    }
    // Copied after the overrides, so a replay that is recorded again writes the values it really
    // ran with.
    options_ = o;
    return std::nullopt;
}

std::optional<std::string> RunTrace::Attach(Input& input, ScriptedInput& script, const PhysicsSystem& physics) {
    // Only the address is kept, so the physics must outlive the last AfterFrame.
    physics_ = &physics;
    if (replay_)
        if (auto bad = script.ParseEvents(replay_->events)) return options_.replayFile + ": " + *bad;
    if (!options_.recordFile.empty()) input.SetObserver(&recorder_);
    return std::nullopt;
}

void RunTrace::AfterFrame() {
    hash_.AddFrame(physics_->BodyPositions());
    // Read after the first frame and then kept, so a later change of skin does not show in the
    // recording.
    if (skin_ < 0) skin_ = CurrentSkin();
    if (replay_ || !options_.recordFile.empty()) frameHashes_.push_back(HashHex());
}

int RunTrace::Finish() {
    if (!options_.recordFile.empty()) {
        Recording r;
        r.build = Recording::BuildId();
        r.scene = options_.scene;
        r.stage = options_.stage;
        r.skin = std::max(skin_, 0);
        r.seed = options_.seed.value_or(Random::kDefaultSeed);
        r.dt = options_.dt;
        r.screenWidth = options_.screenWidth;
        r.screenHeight = options_.screenHeight;
        r.safeArea = options_.safeArea;
        r.ads = options_.ads;
        r.frames = hash_.Frames();
        r.events = recorder_.TakeEvents();
        // Copied and not moved: the comparison below still needs the hashes.
        r.frameHashes = frameHashes_;
        std::string reason, text;
        // FitText may lower r.frames, and the message needs both numbers.
        const int played = r.frames;
        if (r.FitText(engine::JsonLimits{}.maxBytes, text))
            std::fprintf(stderr, "flingdoll: the recording ends at frame %d of %d: a longer one would be too large to replay\n",
                         r.frames, played);
        if (!WriteWholeFileAtomic(options_.recordFile, text, &reason)) {
            std::fprintf(stderr, "flingdoll: cannot write the recording: %s\n", reason.c_str());
            return 1;
        }
    }
    if (!replay_) return 0;
    for (size_t f = 0; f < replay_->frameHashes.size(); ++f) {
        // A run that ended early differs at its first missing frame: with 300 recorded hashes and
        // 120 played frames, that is frame 120.
        if (f >= frameHashes_.size() || frameHashes_[f] != replay_->frameHashes[f]) {
            std::printf("flingdoll: the replay differs from %s at frame %zu\n", options_.replayFile.c_str(), f);
            return 3;
        }
    }
    // The hashes are fed body positions only, so the skin is compared separately.
    if (skin_ >= 0 && skin_ != replay_->skin) {
        std::printf("flingdoll: the replay ran with skin %d, the recording with skin %d\n", skin_, replay_->skin);
        return 3;
    }
    std::printf("flingdoll: the replay matches %s: %d frames, hash %s\n", options_.replayFile.c_str(), hash_.Frames(),
                HashHex().c_str());
    return 0;
}
