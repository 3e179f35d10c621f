// Recording and replaying a run (--record, --replay) and its replay hash (printed in --dump).
#pragma once

#include <optional>
#include <string>

#include "harness/HarnessOptions.h"
#include "harness/Recording.h"
#include "platform/input/ScriptedInput.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/ReplayHash.h"

// Made before the input and the physics it is attached to, so it outlives them.
class RunTrace {
public:
    // With --replay: the recording's scene, stage, seed, frame time, screen, safe area and frame count go into
    // the options. Before anything is set up from them.
    std::optional<std::string> Prepare(HarnessOptions& o);
    // With --replay the recorded events go into the script; with --record the input is listened to.
    std::optional<std::string> Attach(engine::Input& input, engine::ScriptedInput& script, const engine::PhysicsSystem& physics);
    // After each frame.
    void AfterFrame();
    // Writes the recording, or compares the replay with it: the exit code (3 when a replay differs).
    int Finish();

    std::string HashHex() const { return engine::ReplayHash::Hex(hash_.Value()); }

private:
    const engine::PhysicsSystem* physics_ = nullptr;
    HarnessOptions options_;
    engine::ReplayHash hash_;
    InputRecorder recorder_;
    std::optional<Recording> replay_;
    std::vector<std::string> frameHashes_;
    int skin_ = -1;  // the catalogue's skin after the first frame
};
