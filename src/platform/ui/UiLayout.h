// Rectangles of user-interface elements on the screen, and which element a pointer is over.
#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"

#include <glm/common.hpp>

namespace engine {

class Canvas;

struct ScreenRect {
    Vec2 min{0.0f}, max{0.0f};  // pixels, origin bottom-left
    bool Contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
    ScreenRect Intersect(const ScreenRect& o) const { return {glm::max(min, o.min), glm::min(max, o.max)}; }
    static ScreenRect Everything() { return {Vec2(-1e30f), Vec2(1e30f)}; }
};

struct UiLayout {
    // Layout units to pixels for a canvas: the log-average of the width and height ratios.
    static float CanvasScale(Vec2 screen, Vec2 reference, float matchWidthOrHeight);
    // Layout units to pixels for a canvas by its match mode.
    static float CanvasScale(Vec2 screen, const Canvas& canvas);
    // The rectangle of a RectTransform inside its parent's rectangle (same units).
    static ScreenRect ChildRect(const ScreenRect& parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 anchoredPosition,
                                Vec2 sizeDelta);
    // Cell `index` of a grid inside the parent rectangle; `centred` puts the columns in the middle.
    static ScreenRect GridCell(const ScreenRect& parent, Vec2 cellSize, Vec2 spacing, Vec2 padding, int columns, int index,
                               bool centred = false);
    // The element's rectangle on the screen, or none when it is not under a canvas.
    static bool RectOf(const GameObject& element, ScreenRect& out);
    // The part of the screen the element may draw in and be touched in: the intersection of the
    // rectangles of the RectMasks above it (everything when there are none).
    static ScreenRect ClipOf(const GameObject& element);
    // The element's pivot on the screen, in pixels; false when it is not under a canvas.
    static bool PivotOf(const GameObject& element, Vec2& out);
    // Moves the element (its anchored position) so that its pivot sits at a screen point in pixels.
    static bool PlaceAt(GameObject& element, Vec2 screenPoint);
    // Pixels per layout unit of the canvas the element is under (1 when under none).
    static float ScaleOf(const GameObject& element);
    // Whether a touch target (an enabled image that takes touches) is under the pointer's position.
    static bool IsPointerOverUi(int fingerId);
    static GameObject* TargetAt(Vec2 screenPoint);
};

}  // namespace engine
