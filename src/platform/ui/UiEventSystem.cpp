// Press on a touch target, click on release over the same button, drags and the wheel for scroll views.
#include "platform/ui/UiEventSystem.h"

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UiLayout.h"

namespace engine {
namespace {
// Follows each finger from press to release in pressed_, keyed by finger id, and turns it into a
// click or a scroll. A press stores the nearest enabled button and scroll view at or above the
// touched object. Move may turn it into a drag, which takes the press from the button for good,
// and the release removes the entry. The wheel keeps no state and acts on the scroll view under
// its position.
GameObject* Parent(GameObject* go) { return go->transform().parent() ? &go->transform().parent()->gameObject() : nullptr; }

// The nearest component of type T on a touch target or one of its parents.
template <class T>
T* UpFrom(GameObject* go) {
    // A disabled component is passed over and the search goes on upwards; a null start gives null.
    for (; go; go = Parent(go))
        if (auto* c = go->GetComponent<T>(); c && c->IsActiveAndEnabled()) return c;
    return nullptr;
}
}  // namespace

void UiEventSystem::Move(Press& p, Vec2 position) {
    // Only a press inside a scroll view can become a drag, so elsewhere a button keeps its press
    // however far the finger slides.
    if (p.scroll && !p.dragging && glm::length(position - p.start) > dragThreshold) {
        p.dragging = true;
        if (p.button) p.button->SetPressed(false);
        p.button = nullptr;
        p.scroll->OnBeginDrag();
        // Goes back to the start so that the first OnDrag also covers the distance spent below the
        // threshold.
        p.last = p.start;
    }
    if (p.dragging && p.scroll) p.scroll->OnDrag(position.y - p.last.y);
    p.last = position;
}

void UiEventSystem::BeginFrame() {
    for (int i = 0; i < Input::touchCount(); ++i) {
        const Touch t = Input::GetTouch(i);
        if (t.phase == TouchPhase::Began) {
            GameObject* target = UiLayout::TargetAt(t.position);
            Press p;
            p.start = p.last = t.position;
            p.scroll = UpFrom<ScrollRect>(target);
            Button* b = UpFrom<Button>(target);
            if (b && b->interactable) {
                p.button = b;
                b->SetPressed(true);
            }
            if (p.button || p.scroll) pressed_[t.fingerId] = p;
            continue;
        }
        auto it = pressed_.find(t.fingerId);
        if (it == pressed_.end()) continue;
        Move(it->second, t.position);
        if (t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) continue;
        // Copied and erased first, so no reference into the map is held while click handlers run.
        const Press p = it->second;
        pressed_.erase(it);
        if (p.dragging && p.scroll) p.scroll->OnEndDrag();
        if (!p.button) continue;
        p.button->SetPressed(false);
        // A cancelled touch only releases the button, and so does lifting the finger away from it.
        if (t.phase == TouchPhase::Ended && UpFrom<Button>(UiLayout::TargetAt(t.position)) == p.button.Get()) p.button->Click();
    }
    if (const float lines = Input::mouseScrollDelta(); lines != 0.0f)
        if (ScrollRect* s = UpFrom<ScrollRect>(UiLayout::TargetAt(Input::scrollPosition()))) s->Scroll(lines);
}

}  // namespace engine
