// A Theora clip into an image, frame by frame on the game clock.
#include "platform/video/VideoPlayer.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/data/Assets.h"
#include "platform/data/FieldList.h"
#include "platform/video/TheoraFile.h"

namespace engine {

// Drives a TheoraFile from game time and puts its pictures into the image on the same object. Play
// opens the clip through Prepare, shows the first frame and attaches the shared pixel buffer;
// Update then advances the clock and decodes whatever has fallen due. The clock time_ and the
// count shown_ must be reset together with a rewind, or frames and time drift apart.
VideoPlayer::VideoPlayer() : frame_(std::make_shared<ImagePixels>()) {}
VideoPlayer::~VideoPlayer() = default;

int VideoPlayer::frameCount() const { return file_ ? file_->FrameCount() : 0; }
double VideoPlayer::frameRate() const { return file_ ? file_->FramesPerSecond() : 0.0; }

bool VideoPlayer::Prepare() {
    // The file is reused while the clip name stays the same. After a failed open file_ is null, so
    // the next Play tries again.
    if (file_ && openedClip_ == clip) return true;
    file_.reset();
    openedClip_ = clip;
    if (clip.empty()) return false;
    std::string error;
    const std::optional<std::string> path = Assets::Resolve(clip, &error);
    file_ = path ? TheoraFile::Open(*path, error) : nullptr;
    if (!file_) Debug::LogWarning("video: " + error);
    return file_ != nullptr;
}

void VideoPlayer::Play() {
    if (!Prepare() || file_->FrameCount() == 0) return;
    // Calling Play during playback does not restart the clip; it only attaches the pixels again.
    if (!playing_) {
        file_->Rewind();
        time_ = 0.0;
        shown_ = 0;
        ShowNextFrame();
    }
    playing_ = true;
    if (auto* image = gameObject().GetComponent<Image>()) image->pixels = frame_;
}

void VideoPlayer::Stop() {
    playing_ = false;
    time_ = 0.0;
    shown_ = 0;
}

void VideoPlayer::OnEnable() {
    if (playOnAwake) Play();
}

void VideoPlayer::OnDisable() { Stop(); }

void VideoPlayer::ShowNextFrame() {
    if (!file_->NextFrame(frame_->rgba)) return;
    frame_->width = file_->Width();
    frame_->height = file_->Height();
    ++frame_->version;
    ++shown_;
}

void VideoPlayer::Update() {
    if (!playing_ || !file_) return;
    time_ += Time::deltaTime();
    const double length = file_->FrameCount() / file_->FramesPerSecond();
    if (time_ >= length) {
        // The overshoot is kept so that loops stay in time: at 2.05 s in a 2 s clip, the next
        // round starts at 0.05 s.
        time_ -= length;
        if (isLooping) {
            file_->Rewind();
            shown_ = 0;
        } else {
            playing_ = false;
        }
        // A copy is walked because a handler may add another one, which could reallocate the
        // original list. A handler may also stop playback, hence the test after the loop.
        const auto handlers = loopPointReached_;
        for (const auto& h : handlers) h(*this);
        if (!playing_) return;
    }
    // Frames due by now, decoded in order; of several due in one long frame only the last is shown.
    const int due = std::min(file_->FrameCount(), static_cast<int>(time_ * file_->FramesPerSecond()) + 1);
    for (; shown_ + 1 < due && file_->SkipFrame(); ++shown_) {}
    if (shown_ < due) ShowNextFrame();
}

void VideoPlayer::Fields(FieldList<VideoPlayer>& f) {
    f("clip", &VideoPlayer::clip);
    f("isLooping", &VideoPlayer::isLooping);
    f("playOnAwake", &VideoPlayer::playOnAwake);
}

}  // namespace engine
