// Advancing tweens; completion handlers may start new tweens, which begin with the next frame.
#include "platform/tween/Tween.h"

#include <algorithm>
#include <cassert>

#include "platform/core/Time.h"

namespace engine {

// Keeps the running tweens in one list, which the static functions reach through current_, and
// advances them in AfterUpdate. Add appends a tween without begin_ and apply_; To fills them in
// before the tween is first advanced. Kill only sets a flag, and the sweep at the end of
// AfterUpdate erases flagged tweens, so indices hold while getters and setters run.
Ease Tweens::defaultEase = Ease::OutQuad;
Tweens* Tweens::current_ = nullptr;

Tweens::Tweens() { current_ = this; }
Tweens::~Tweens() {
    if (current_ == this) current_ = nullptr;
}

Tween& Tweens::Add(Object& target, float duration) {
    assert(current_ && "no tween system running");
    auto t = std::make_unique<Tween>();
    t->target_ = Ref<Object>(&target);
    t->duration_ = duration;
    t->ease_ = defaultEase;
    current_->tweens_.push_back(std::move(t));
    // The tween has its own heap block, so this reference survives growth of the list, but not the
    // sweep that erases the tween.
    return *current_->tweens_.back();
}

void Tweens::Kill(const Object& target) {
    if (!current_) return;
    for (auto& t : current_->tweens_)
        if (t->target_.Get() == &target) t->killed_ = true;
}

int Tweens::ActiveCount() {
    if (!current_) return 0;
    return static_cast<int>(std::count_if(current_->tweens_.begin(), current_->tweens_.end(),
                                          [](auto& t) { return !t->killed_ && t->target_; }));
}

void Tweens::AfterUpdate() {
    const float dt = Time::deltaTime();
    // Tweens added by a getter or setter during the loop lie past this count and wait for the next
    // frame.
    const size_t count = tweens_.size();
    std::vector<std::function<void()>> completions;
    for (size_t i = 0; i < count; ++i) {
        Tween& t = *tweens_[i];
        if (t.killed_ || !t.target_) {
            t.killed_ = true;
            continue;
        }
        t.elapsed_ += dt;
        if (t.elapsed_ < t.delay_) continue;
        // The start value is read once the delay is over, not when the tween was created.
        if (!t.started_) {
            t.started_ = true;
            t.begin_();
        }
        // A zero duration finishes at once instead of dividing by zero. With delay 0.5, duration 2
        // and elapsed 1.5, p is 0.5.
        const float p = t.duration_ <= 0.0f ? 1.0f : std::min(1.0f, (t.elapsed_ - t.delay_) / t.duration_);
        t.apply_(Evaluate(t.ease_, p));
        if (p >= 1.0f) {
            t.killed_ = true;
            if (t.onComplete_) completions.push_back(std::move(t.onComplete_));
        }
    }
    std::erase_if(tweens_, [](auto& t) { return t->killed_; });
    // Handlers run after the sweep, so the tweens they start are kept.
    for (auto& c : completions) c();
}

}  // namespace engine
