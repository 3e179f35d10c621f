// Offsets, clamping and inertia of a scroll view.
#include "platform/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/data/FieldList.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiLayout.h"

namespace engine {

// Moves the content by writing its anchored y position, which is the only store of the offset.
// Drags, wheel steps and inertia all go through SetOffset, which clamps to a limit measured afresh
// from the children's rectangles. Drags come in pixels and are divided by the scale, while offsets
// and speed stay in layout units. LateUpdate turns drag distance into speed, then lets it run down
// after release.
float ScrollRect::Scale() const { return UiLayout::ScaleOf(gameObject()); }

float ScrollRect::offset() const {
    const RectTransform* rt = content ? content->GetComponent<RectTransform>() : nullptr;
    return rt ? rt->anchoredPosition.y : 0.0f;
}

float ScrollRect::MaxOffset() const {
    ScreenRect view;
    if (!content || !UiLayout::RectOf(gameObject(), view)) return 0.0f;
    // The lowest active child, as if the content were not scrolled.
    float bottom = view.max.y;
    bool any = false;
    for (int i = 0; i < content->transform().childCount(); ++i) {
        const GameObject& child = content->transform().GetChild(i)->gameObject();
        ScreenRect r;
        if (child.activeSelf() && UiLayout::RectOf(child, r)) {
            bottom = std::min(bottom, r.min.y);
            any = true;
        }
    }
    if (!any) return 0.0f;
    const float scale = Scale();
    // Scrolling raised the children, so that shift is taken off. With scale 2, view bottom 100,
    // child bottom 60 and offset 30, the unscrolled bottom is 0 and the limit 50 plus padding.
    const float unscrolledBottom = bottom - offset() * scale;
    return std::max(0.0f, (view.min.y - unscrolledBottom) / scale + bottomPadding);
}

void ScrollRect::SetOffset(float value) {
    RectTransform* rt = content ? content->GetComponent<RectTransform>() : nullptr;
    if (rt) rt->anchoredPosition.y = std::clamp(value, 0.0f, MaxOffset());
}

void ScrollRect::OnBeginDrag() {
    dragging_ = true;
    velocity_ = 0.0f;
    frameDrag_ = 0.0f;
}

void ScrollRect::OnDrag(float deltaPixels) {
    const float units = deltaPixels / Scale();
    const float before = offset();
    SetOffset(before + units);
    // Adds the movement left after clamping, so pulling against an end builds no speed.
    frameDrag_ += offset() - before;
}

void ScrollRect::OnEndDrag() { dragging_ = false; }

void ScrollRect::Scroll(float lines) {
    velocity_ = 0.0f;
    SetOffset(offset() - lines * scrollSensitivity);
}

void ScrollRect::LateUpdate() {
    const float dt = Time::deltaTime();
    // Also guards the division by dt below; drag distance waits for the next frame that has time.
    if (dt <= 0.0f) return;
    if (dragging_) {
        // The speed of the last few frames of the drag carries on after the release.
        velocity_ += (frameDrag_ / dt - velocity_) * std::min(1.0f, dt * 10.0f);
        // A frame without drag counts as zero, so holding still before release lets the speed
        // fade.
        frameDrag_ = 0.0f;
        return;
    }
    if (!inertia || velocity_ == 0.0f) return;
    const float before = offset();
    SetOffset(before + velocity_ * dt);
    // The power of dt makes the slowdown independent of frame rate: at 0.135, a speed of 1000 is
    // 135 after one second.
    velocity_ *= std::pow(decelerationRate, dt);
    if (std::abs(velocity_) < 1.0f || offset() == before) velocity_ = 0.0f;  // stopped, or at an end
}

void ScrollRect::Fields(FieldList<ScrollRect>& f) {
    f("content", &ScrollRect::content);
    f("inertia", &ScrollRect::inertia);
    f("decelerationRate", &ScrollRect::decelerationRate);
    f("scrollSensitivity", &ScrollRect::scrollSensitivity);
    f("bottomPadding", &ScrollRect::bottomPadding);
}

}  // namespace engine
