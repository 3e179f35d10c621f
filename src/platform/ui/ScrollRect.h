// Scrolls a content child up and down inside its own rectangle, by drags (from the event system)
// and the mouse wheel, with inertia after a fling, never past either end of the content.
// The content's RectTransform anchoredPosition.y is the scroll offset: 0 shows the content's top
// at the view's top; it grows as the content moves up. Put a RectMask beside it to clip.
#pragma once

#include "platform/core/Component.h"
#include "platform/data/Fields.h"

namespace engine {

class ScrollRect : public Behaviour {
public:
    Ref<GameObject> content;
    bool inertia = true;
    float decelerationRate = 0.135f;  // share of the speed kept after one second
    float scrollSensitivity = 80.0f;  // layout units per wheel line
    float bottomPadding = 0.0f;       // layout units kept below the lowest child at the far end

    // The event system's drag of a finger, in pixels (y up).
    void OnBeginDrag();
    void OnDrag(float deltaPixels);
    void OnEndDrag();
    // Wheel lines, positive away from the user (towards the top of the content).
    void Scroll(float lines);

    float offset() const;                         // layout units
    void SetOffset(float offset);                 // clamped
    float MaxOffset() const;                      // layout units; 0 when the content fits
    float velocity() const { return velocity_; }  // layout units per second
    bool dragging() const { return dragging_; }

    void LateUpdate() override;

    static void Fields(FieldList<ScrollRect>& f);

private:
    float Scale() const;  // pixels per layout unit
    float velocity_ = 0.0f;
    float frameDrag_ = 0.0f;  // layout units dragged since the last LateUpdate
    bool dragging_ = false;
};

}  // namespace engine
