// Frame and fixed-step timing, read by the game as Time::deltaTime() and so on.
#pragma once

#include <cstdint>

namespace engine {

struct Time {
    static float deltaTime();       // seconds of the current frame (the fixed step inside FixedUpdate)
    static float fixedDeltaTime();  // seconds of one physics step: 0.02
    static float time();            // seconds since start
    static int64_t frameCount();
    static bool inFixedTimeStep();

private:
    friend class Engine;
    static float deltaTime_, time_, frameDelta_;
    static int64_t frameCount_;
    static bool inFixed_;
};

}  // namespace engine
