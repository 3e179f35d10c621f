// Timing values the engine writes each frame.
#include "platform/core/Time.h"

namespace engine {

float Time::deltaTime_ = 0.0f;
float Time::frameDelta_ = 0.0f;
float Time::time_ = 0.0f;
int64_t Time::frameCount_ = 0;
bool Time::inFixed_ = false;

float Time::deltaTime() { return deltaTime_; }
float Time::fixedDeltaTime() { return 0.02f; }
float Time::time() { return time_; }
int64_t Time::frameCount() { return frameCount_; }
bool Time::inFixedTimeStep() { return inFixed_; }

}  // namespace engine
