// Fixed game frames against a clock.
#include "harness/LiveLoop.h"

#include <algorithm>
#include <cmath>
#include <utility>

LiveLoop::LiveLoop(double frameSeconds, double start) : frame_(frameSeconds), slack_(frameSeconds / 8.0), base_(start) {}

void LiveLoop::Queue(double time, std::function<void()> deliver) {
    // Delivered in the order queued: an event stamped before the one ahead of it waits for it.
    if (!events_.empty()) time = std::max(time, events_.back().time);
    events_.push_back({time, std::move(deliver)});
}

void LiveLoop::Resume(double now) {
    base_ = now;
    sinceBase_ = 0;
}

double LiveLoop::NextFrameDue() const { return WindowEnd(sinceBase_) - slack_; }

int LiveLoop::Refresh(double now, const std::function<void(bool lastOfRefresh)>& gameFrame) {
    const double ended = std::floor((now + slack_ - base_) / frame_) - static_cast<double>(sinceBase_);
    if (ended < 1.0) return 0;
    const bool stalled = ended > kMaxCatchUp;
    const int due = stalled ? kMaxCatchUp : static_cast<int>(ended);
    for (int i = 0; i < due; ++i) {
        // The last frame of a stall takes every event up to now: the time after it is dropped.
        const double until = stalled && i + 1 == due ? now : WindowEnd(sinceBase_);
        while (!events_.empty() && events_.front().time < until) {
            // Taken off first: an event may queue more.
            auto deliver = std::move(events_.front().deliver);
            events_.pop_front();
            deliver();
        }
        ++sinceBase_;
        ++framesRun_;
        gameFrame(i + 1 == due);
    }
    if (stalled) {
        base_ = now;
        sinceBase_ = 0;
    }
    return due;
}
