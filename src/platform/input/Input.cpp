// Per-frame touch state: ended and cancelled touches are seen for one frame, then dropped.
#include "platform/input/Input.h"

#include <algorithm>

namespace engine {

Input* Input::current_ = nullptr;

// The newest Input answers the static readers. The destructor clears the pointer only if it still
// refers to this object, so destroying an older Input leaves a newer one in place.
Input::Input() { current_ = this; }
Input::~Input() {
    if (current_ == this) current_ = nullptr;
}

int Input::touchCount() { return current_ ? static_cast<int>(current_->touches_.size()) : 0; }
Touch Input::GetTouch(int index) {
    // The default Touch has phase Began, so a caller should go by touchCount() and not by the
    // phase to learn whether a touch exists.
    if (!current_ || index < 0 || index >= touchCount()) return {};
    return current_->touches_[index];
}
bool Input::GetMouseButtonDown(int button) { return current_ && button == 0 && current_->primaryDown_; }
bool Input::GetMouseButtonUp(int button) { return current_ && button == 0 && current_->primaryUp_; }
bool Input::GetMouseButton(int button) { return current_ && button == 0 && current_->primaryHeld_; }
Vec2 Input::mousePosition() { return current_ ? current_->primaryPos_ : Vec2(0.0f); }
bool Input::GetKeyDown(const std::string& key) {
    return current_ && std::find(current_->keysDown_.begin(), current_->keysDown_.end(), key) != current_->keysDown_.end();
}
float Input::mouseScrollDelta() { return current_ ? current_->scroll_ : 0.0f; }
Vec2 Input::scrollPosition() { return current_ ? current_->scrollPos_ : Vec2(0.0f); }

void Input::FeedTouch(int fingerId, TouchPhase phase, Vec2 position) {
    if (observer_) observer_->OnTouch(fingerId, phase, position);
    queued_.push_back({fingerId, phase, position});
}
void Input::FeedKey(const std::string& key) {
    if (observer_) observer_->OnKey(key);
    queuedKeys_.push_back(key);
}
void Input::FeedScroll(Vec2 position, float lines) {
    if (observer_) observer_->OnScroll(position, lines);
    // Wheel turns add up until the next frame, so 1 and 2 lines read as 3, while the position is
    // that of the last turn.
    queuedScroll_ += lines;
    queuedScrollPos_ = position;
}

void Input::BeginFrame() {
    std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    for (auto& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = Vec2(0.0f);
    }
    // Down and up last one frame. The held flag is left alone, since it stays until an end or
    // cancel arrives.
    primaryDown_ = primaryUp_ = false;
    std::vector<Event> events = std::move(heldBack_);
    heldBack_.clear();
    // Held-back events go ahead of the newly queued ones, so each finger's events keep the order
    // in which they were fed.
    events.insert(events.end(), queued_.begin(), queued_.end());
    queued_.clear();
    for (const Event& e : events) {
        // The primary pointer takes an event at once, even when the touch list has to wait for it.
        // A quick tap sets both down and up in this frame; primarySeen stops the held-back end
        // from setting up again in the next.
        if (e.fingerId == 0 && !e.primarySeen) {
            primaryPos_ = e.position;
            if (e.phase == TouchPhase::Began) primaryDown_ = primaryHeld_ = true;
            if (e.phase == TouchPhase::Ended || e.phase == TouchPhase::Canceled) {
                primaryUp_ = true;
                primaryHeld_ = false;
            }
        }
        auto it = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.fingerId == e.fingerId; });
        // A finger whose touch began this frame and then ended keeps its began phase for this frame;
        // the end, and whatever that finger did after it, reach the touches in the next frame.
        const bool endedThisFrame = it != touches_.end() && (it->phase == TouchPhase::Ended || it->phase == TouchPhase::Canceled);
        const bool began = it != touches_.end() && it->phase == TouchPhase::Began;
        const bool ends = e.phase == TouchPhase::Ended || e.phase == TouchPhase::Canceled;
        // Once one event of a finger is held back, its later ones must wait too, or they would
        // overtake it. Began, ended, began fed together show as began in this frame, ended in the
        // next and a new began in the third.
        if ((began && ends) || endedThisFrame ||
            std::any_of(heldBack_.begin(), heldBack_.end(), [&](const Event& h) { return h.fingerId == e.fingerId; })) {
            Event later = e;
            later.primarySeen = true;
            heldBack_.push_back(later);
            continue;
        }
        if (e.phase == TouchPhase::Began) {
            if (it == touches_.end()) {
                touches_.push_back({e.fingerId, e.position, Vec2(0.0f), TouchPhase::Began});
            } else {  // a began for a finger already down restarts it
                it->phase = TouchPhase::Began;
                it->position = e.position;
            }
        } else if (it != touches_.end()) {
            // Added up over all events of the frame: moves from x 100 to 110 and then 125 give a
            // delta of 25. A move or end for a finger that is not down matches no touch and is
            // dropped.
            it->deltaPosition += e.position - it->position;
            it->position = e.position;
            // Began, then moved in the same frame, still reads as began.
            if (!(it->phase == TouchPhase::Began && e.phase == TouchPhase::Moved)) it->phase = e.phase;
        }
    }
    keysDown_ = std::move(queuedKeys_);
    queuedKeys_.clear();
    scroll_ = queuedScroll_;
    scrollPos_ = queuedScrollPos_;
    // The total starts again at zero, so a frame without wheel events reads 0, while the scroll
    // position keeps its last value.
    queuedScroll_ = 0.0f;
}

}  // namespace engine
