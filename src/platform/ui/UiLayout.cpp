// Anchor maths and the touch-target search, front-most (last drawn) first.
#include "platform/ui/UiLayout.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Screen.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"

namespace engine {

// Turns canvas-relative layout into screen pixels and finds the element under a point. RectOf is
// the core: it climbs from an element to its canvas, then works back down in layout units through
// ChildRect or GridCell, and scales the result by CanvasScale. ClipOf, PivotOf and PlaceAt build
// on that rectangle, and TargetAt combines it with the clip to pick a touch target. Nothing is
// cached here, so each query walks the hierarchy again and sees the current transforms and screen
// size.
float UiLayout::CanvasScale(Vec2 screen, Vec2 reference, float match) {
    const float lw = std::log2(screen.x / reference.x), lh = std::log2(screen.y / reference.y);
    // Blending the logarithms makes doubling one side and halving the other cancel out at a match
    // of 0.5. A 1600x600 screen over an 800x600 reference gives lw = 1 and lh = 0, so a match of
    // 0.5 yields 2^0.5, about 1.41; a match of 0 follows the width alone and 1 the height alone.
    return std::exp2(lw + (lh - lw) * match);
}

float UiLayout::CanvasScale(Vec2 screen, const Canvas& canvas) {
    // The smaller ratio keeps the whole reference resolution on the screen; the longer side just
    // gains extra layout units.
    if (canvas.screenMatchMode == ScreenMatchMode::Expand)
        return std::min(screen.x / canvas.referenceResolution.x, screen.y / canvas.referenceResolution.y);
    return CanvasScale(screen, canvas.referenceResolution, canvas.matchWidthOrHeight);
}

ScreenRect UiLayout::ChildRect(const ScreenRect& p, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 anchoredPosition,
                               Vec2 sizeDelta) {
    const Vec2 size = p.max - p.min;
    const Vec2 amin = p.min + anchorMin * size, amax = p.min + anchorMax * size;
    // The size is relative to the anchor span. With both anchors at the same point the span is
    // zero and sizeDelta is the full size; with anchors 0 and 1, a sizeDelta of -20 leaves the
    // parent's size less 20.
    const Vec2 rectSize = (amax - amin) + sizeDelta;
    const Vec2 pivotPoint = amin + (amax - amin) * pivot + anchoredPosition;
    ScreenRect r;
    r.min = pivotPoint - rectSize * pivot;
    r.max = r.min + rectSize;
    return r;
}

float UiLayout::ScaleOf(const GameObject& element) {
    for (const Transform* t = &element.transform(); t; t = t->parent())
        if (auto* c = t->gameObject().GetComponent<Canvas>()) {
            const Vec2 screen(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
            return CanvasScale(screen, *c);
        }
    return 1.0f;
}

ScreenRect UiLayout::GridCell(const ScreenRect& p, Vec2 cell, Vec2 spacing, Vec2 padding, int columns, int index, bool centred) {
    const float width = p.max.x - p.min.x;
    // A count of zero or less means as many columns as fit. The n cells have only n - 1 gaps,
    // hence the one spacing added to the width: 320 wide, padding 10, cells of 100 and spacing 5,
    // not centred, give 315 / 105 = 3. The minimum of 1 keeps the division and remainder below
    // valid.
    if (columns <= 0)
        columns = std::max(1, static_cast<int>((width - (centred ? 2 : 1) * padding.x + spacing.x) / (cell.x + spacing.x)));
    const int col = index % columns, row = index / columns;
    const float block = columns * cell.x + (columns - 1) * spacing.x;
    const float left = centred ? p.min.x + (width - block) * 0.5f : p.min.x + padding.x;
    ScreenRect r;
    // The y axis points up, so row 0 hangs from the top edge and later rows get smaller y values.
    r.min = {left + col * (cell.x + spacing.x), p.max.y - padding.y - (row + 1) * cell.y - row * spacing.y};
    r.max = r.min + cell;
    return r;
}

namespace {
// The place of a child among its parent's active children.
int ActiveIndex(const Transform& t) {
    int n = 0;
    for (int i = 0; i < t.parent()->childCount(); ++i) {
        Transform* c = t.parent()->GetChild(i);
        // The test comes before the count, so the result is the number of active siblings ahead of
        // this child; inactive ones take up no grid cell.
        if (c == &t) return n;
        n += c->gameObject().activeSelf();
    }
    return n;
}
}  // namespace

bool UiLayout::RectOf(const GameObject& element, ScreenRect& out) {
    // Walk up to the canvas, then down again applying each RectTransform (or the parent's grid).
    std::vector<const RectTransform*> chain;
    const Canvas* canvas = nullptr;
    for (const Transform* t = &element.transform(); t; t = t->parent()) {
        if (auto* c = t->gameObject().GetComponent<Canvas>()) {
            canvas = c;
            break;
        }
        if (auto* rt = t->gameObject().GetComponent<RectTransform>()) chain.push_back(rt);
    }
    if (!canvas) return false;
    const Vec2 screen(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    const float scale = CanvasScale(screen, *canvas);
    ScreenRect r{{0.0f, 0.0f}, screen / scale};
    // The chain was gathered from the element upwards, so it is read in reverse: each rectangle
    // needs its parent's finished one.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const Transform& t = (*it)->transform();
        const GridLayoutGroup* grid = t.parent() ? t.parent()->gameObject().GetComponent<GridLayoutGroup>() : nullptr;
        if (grid && grid->enabled())
            r = GridCell(r, grid->cellSize, grid->spacing, grid->padding, grid->constraintCount, ActiveIndex(t), grid->centred);
        else
            r = ChildRect(r, (*it)->anchorMin, (*it)->anchorMax, (*it)->pivot, (*it)->anchoredPosition, (*it)->sizeDelta);
    }
    out = {r.min * scale, r.max * scale};
    return true;
}

ScreenRect UiLayout::ClipOf(const GameObject& element) {
    ScreenRect clip = ScreenRect::Everything();
    // The walk starts at the parent, so a mask on the element itself does not clip it. Masks that
    // do not overlap leave min above max, a rectangle that contains no point.
    for (const Transform* t = element.transform().parent(); t; t = t->parent()) {
        ScreenRect r;
        if (auto* m = t->gameObject().GetComponent<RectMask>(); m && m->enabled() && RectOf(t->gameObject(), r))
            clip = clip.Intersect(r);
    }
    return clip;
}

bool UiLayout::PivotOf(const GameObject& element, Vec2& out) {
    ScreenRect r;
    if (!RectOf(element, r)) return false;
    const auto* rt = element.GetComponent<RectTransform>();
    out = r.min + (r.max - r.min) * (rt ? rt->pivot : Vec2(0.5f));
    return true;
}

bool UiLayout::PlaceAt(GameObject& element, Vec2 screenPoint) {
    auto* rt = element.GetComponent<RectTransform>();
    Vec2 now;
    if (!rt || !PivotOf(element, now)) return false;
    // The pivot moves one for one with anchoredPosition, so the pixel distance only has to be
    // turned into layout units: 30 pixels at a scale of 1.5 are 20 units.
    rt->anchoredPosition += (screenPoint - now) / ScaleOf(element);
    return true;
}

GameObject* UiLayout::TargetAt(Vec2 p) {
    GameObject* hit = nullptr;
    Engine::Current().ForEachObject([&](GameObject& go) {
        auto* img = go.GetComponent<Image>();
        if (!img || !img->raycastTarget || !img->IsActiveAndEnabled()) return;
        ScreenRect r;
        // The cheaper rectangle test runs first, and the walk up through the masks follows only
        // for elements the point is inside.
        if (RectOf(go, r) && r.Contains(p) && ClipOf(go).Contains(p)) hit = &go;  // later in the walk = drawn on top
    });
    return hit;
}

bool UiLayout::IsPointerOverUi(int fingerId) {
    for (int i = 0; i < Input::touchCount(); ++i) {
        const Touch t = Input::GetTouch(i);
        if (t.fingerId == fingerId) return TargetAt(t.position) != nullptr;
    }
    return false;
}

}  // namespace engine
