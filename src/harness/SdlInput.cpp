// SDL event translation.
#include "harness/SdlInput.h"

#include <SDL2/SDL.h>

#include "platform/core/Screen.h"

using namespace engine;

// Feeds SDL mouse, wheel, touch, key and window events to the engine, one per Handle call.
// Positions go through Pixels, which scales window points to drawable pixels and flips y to grow
// upwards. Mouse and touches share one range of finger numbers: mouseDown_ keeps 0 from new
// touches and fingers_ holds the numbers lent out, so FingerId depends on both being current. The
// clock runs on the time base of the event timestamps, so the two can be compared.
double SdlClockSeconds() {
    static const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    // Measured once, on the first call. With ticks at 2.000 s and the counter at 500.250 s it is
    // -498.250, so a later counter of 501.250 s reads as 3.000 s.
    static const double offset = static_cast<double>(SDL_GetTicks64()) / 1000.0 - static_cast<double>(SDL_GetPerformanceCounter()) / freq;
    return static_cast<double>(SDL_GetPerformanceCounter()) / freq + offset;
}

Vec2 SdlInput::Pixels(float x, float y) const {
    const glm::ivec2 points = window_.Size(), pixels = window_.DrawableSize();
    // 800 points over 1600 pixels give 2. A zero-sized window falls back to 1 instead of dividing
    // by zero.
    const float sx = points.x > 0 ? static_cast<float>(pixels.x) / points.x : 1.0f;
    const float sy = points.y > 0 ? static_cast<float>(pixels.y) / points.y : 1.0f;
    // In a window 600 points high with sy = 2, y = 100 becomes (600 - 100) * 2 = 1000 pixels above
    // the bottom.
    return {x * sx, (static_cast<float>(points.y) - y) * sy};
}

int SdlInput::FingerId(SDL_FingerID id, bool down) {
    if (auto it = fingers_.find(id); it != fingers_.end()) return it->second;
    // A move or release whose press was not seen gets no number, and Handle drops it.
    if (!down) return -1;
    // The lowest free number; 0 (the primary pointer) is the mouse's while it is held.
    for (int n = 0;; ++n) {
        // With the mouse held and one touch on 1, the next touch gets 2.
        bool taken = n == 0 && mouseDown_;
        for (auto& [k, v] : fingers_) taken |= v == n;
        if (!taken) return fingers_[id] = n;
    }
}

void SdlInput::ReleaseMouse(Vec2 at) {
    mouseDown_ = false;
    input_.FeedTouch(0, TouchPhase::Ended, at);
}

bool SdlInput::Handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT: return false;
        case SDL_MOUSEBUTTONDOWN: {
            // SDL can also synthesize mouse events from touches; taking them would feed the same
            // finger twice.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            if (mouseDown_) ReleaseMouse(mouseAt_);  // the last press's release never came
            mouseDown_ = true;
            mouseAt_ = Pixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            input_.FeedTouch(0, TouchPhase::Began, mouseAt_);
            break;
        }
        case SDL_MOUSEBUTTONUP:
            // SDL holds the mouse while a button is down, so a release off the window arrives too,
            // at its place outside. A release whose press this window never saw is nobody's.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown_) break;
            ReleaseMouse(Pixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
            mouseAt_ = Pixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
            input_.FeedTouch(0, TouchPhase::Moved, mouseAt_);
            break;
        case SDL_MOUSEWHEEL: {
            const float lines = e.wheel.preciseY * (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f);
            input_.FeedScroll(Pixels(static_cast<float>(e.wheel.mouseX), static_cast<float>(e.wheel.mouseY)), lines);
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const int id = FingerId(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
            if (id < 0) break;
            const glm::ivec2 points = window_.Size();
            // SDL gives touches as fractions of the window: x = 0.25 of 800 points is 200 points.
            const Vec2 at = Pixels(e.tfinger.x * points.x, e.tfinger.y * points.y);
            const TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                                     : e.type == SDL_FINGERUP ? TouchPhase::Ended : TouchPhase::Moved;
            input_.FeedTouch(id, phase, at);
            // Freed only after Ended was fed under this number; the next touch may then reuse it.
            if (e.type == SDL_FINGERUP) fingers_.erase(e.tfinger.fingerId);
            break;
        }
        case SDL_KEYDOWN:
            if (e.key.repeat) break;
            input_.FeedKey(SDL_GetKeyName(e.key.keysym.sym));
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                // The button goes up where this window cannot hear it: it lets go where it was last.
                if (mouseDown_) ReleaseMouse(mouseAt_);
                engine_.SetFocus(false);
            }
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) engine_.SetFocus(true);
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                // Asked of the drawable because the event's own size is in window points.
                const glm::ivec2 px = window_.DrawableSize();
                Screen::SetSize(px.x, px.y);
            }
            break;
        default: break;
    }
    return true;
}
