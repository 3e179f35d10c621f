// Plays an Ogg Theora clip into the image on its object, in game time: looping or once, started
// when enabled if asked, with an event each time playback reaches the end of the clip.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/data/Fields.h"
#include "platform/ui/Image.h"

namespace engine {

class TheoraFile;

class VideoPlayer : public Behaviour {
public:
    std::string clip;  // asset path of an .ogv file, "video/promo_1.ogv"
    bool isLooping = false;
    bool playOnAwake = true;  // starts playing whenever it is enabled

    VideoPlayer();
    ~VideoPlayer() override;

    void Play();
    void Stop();
    bool isPlaying() const { return playing_; }
    // Seconds into the clip.
    double time() const { return time_; }
    // The loop-point event: raised each time playback reaches the end of the clip.
    void AddLoopPointReached(std::function<void(VideoPlayer& source)> handler) { loopPointReached_.push_back(std::move(handler)); }
    // The clip's frames, frame rate and size (0 when it cannot be read).
    int frameCount() const;
    double frameRate() const;
    const ImagePixels& Frame() const { return *frame_; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    static void Fields(FieldList<VideoPlayer>& f);

private:
    bool Prepare();
    void ShowNextFrame();

    std::unique_ptr<TheoraFile> file_;
    std::string openedClip_;
    std::shared_ptr<ImagePixels> frame_;
    std::vector<std::function<void(VideoPlayer&)>> loopPointReached_;
    bool playing_ = false;
    double time_ = 0.0;  // seconds into the clip
    int shown_ = 0;      // frames decoded since the clip's start
};

}  // namespace engine
