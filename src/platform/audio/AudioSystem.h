// Runs the sources frame by frame: moves their play positions on and mirrors them on the device, if
// there is one. With a loopback device it also pulls the frame's worth of mixed samples for a sink.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/EngineSystem.h"

namespace engine {

class AudioDevice;
class AudioSource;

class AudioSystem : public EngineSystem {
public:
    using Sink = std::function<void(const int16_t* stereo, int frames)>;

    // Without a device every source keeps its state and nothing is heard.
    explicit AudioSystem(AudioDevice* device = nullptr, Sink sink = {});
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    static AudioSystem* Current();

    // After all the frame's work: what the sources ask is sent to the device, then time moves on.
    void Render() override;
    // The same for a given frame time (tests, benchmarks).
    void Tick(float dt);

    // A source going away gives its voice back.
    void Release(AudioSource& source);

private:
    void Sync(AudioSource& source, bool heard);

    AudioDevice* device_;
    Sink sink_;
    double framesDue_ = 0.0;  // loopback samples owed, carried between frames
    std::vector<int16_t> mix_;
};

}  // namespace engine
