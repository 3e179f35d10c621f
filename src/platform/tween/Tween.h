// Value tweens through getter/setter pairs. A tween belongs to a target object: killing the
// target's tweens, or destroying the target, ends them silently.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/tween/Ease.h"

namespace engine {

class Tween {
public:
    Tween& SetDelay(float seconds) { delay_ = seconds; return *this; }
    Tween& SetEase(Ease ease) { ease_ = ease; return *this; }
    Tween& OnComplete(std::function<void()> handler) { onComplete_ = std::move(handler); return *this; }

private:
    friend class Tweens;
    Ref<Object> target_;
    float duration_ = 0.0f, delay_ = 0.0f, elapsed_ = 0.0f;
    Ease ease_;
    bool started_ = false, killed_ = false;
    std::function<void()> begin_;        // captures the start value
    std::function<void(float)> apply_;   // eased progress 0..1
    std::function<void()> onComplete_;
};

class Tweens : public EngineSystem {
public:
    Tweens();
    ~Tweens() override;

    // The ease of every tween that sets none (an ease-out, as tween libraries usually default to).
    static Ease defaultEase;

    template <class V>
    static Tween& To(Object& target, std::function<V()> getter, std::function<void(V)> setter, V end, float duration) {
        Tween& t = Add(target, duration);
        auto start = std::make_shared<V>();
        t.begin_ = [getter, start] { *start = getter(); };
        t.apply_ = [setter, start, end](float p) { setter(Lerp(*start, end, p)); };
        return t;
    }
    // Kills every tween of the target, without completion handlers.
    static void Kill(const Object& target);
    static int ActiveCount();

    void AfterUpdate() override;  // advances every tween by the frame time

private:
    static Tween& Add(Object& target, float duration);
    static float Lerp(float a, float b, float t) { return a + (b - a) * t; }
    static Vec2 Lerp(const Vec2& a, const Vec2& b, float t) { return a + (b - a) * t; }
    static Vec3 Lerp(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * t; }
    static Color Lerp(const Color& a, const Color& b, float t) { return Color::Lerp(a, b, t); }
    static Tweens* current_;
    std::vector<std::unique_ptr<Tween>> tweens_;
};

}  // namespace engine
