// The clock of a live game: game frames of one fixed length on any display. Each display refresh
// runs the game frames whose time has come (none on a fast display, several on a slow one), each
// after the input events stamped within its time; after a stall it runs at most kMaxCatchUp frames
// and drops the rest of the time instead of spiralling.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>

class LiveLoop {
public:
    static constexpr int kMaxCatchUp = 4;  // game frames one refresh runs at most

    // frameSeconds: one game frame; start: the clock's time (seconds) the first frame begins.
    LiveLoop(double frameSeconds, double start);

    // An input event at clock time `time`, delivered just before the game frame it falls in (or the
    // next one to run, when its frame has already run or its time was dropped).
    void Queue(double time, std::function<void()> deliver);

    // One refresh at clock time `now`: runs the game frames due, telling each whether it is the last
    // of this refresh (the one to draw); answers how many ran.
    int Refresh(double now, const std::function<void(bool lastOfRefresh)>& gameFrame);

    // After a pause: the next game frame begins at `now`, the paused time is not made up.
    void Resume(double now);

    // The clock time at which the next game frame is due.
    double NextFrameDue() const;
    int64_t framesRun() const { return framesRun_; }

private:
    double WindowEnd(int64_t frame) const { return base_ + static_cast<double>(frame + 1) * frame_; }

    struct Event {
        double time;
        std::function<void()> deliver;
    };
    double frame_;
    double slack_;         // a refresh this early still runs the frame that is about to end
    double base_;          // the clock time frame `sinceBase_` 0 began
    int64_t sinceBase_ = 0;  // frames run since base_
    int64_t framesRun_ = 0;
    std::deque<Event> events_;
};
