// Press on a touch target, click on release over the same button.
#include "platform/ui/UiEventSystem.h"

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiLayout.h"

namespace engine {
namespace {
// The button that handles a touch target: on it or on one of its parents.
Button* ButtonAt(Vec2 p) {
    for (GameObject* go = UiLayout::TargetAt(p); go;
         go = go->transform().parent() ? &go->transform().parent()->gameObject() : nullptr)
        if (auto* b = go->GetComponent<Button>(); b && b->IsActiveAndEnabled()) return b;
    return nullptr;
}
}  // namespace

void UiEventSystem::BeginFrame() {
    for (int i = 0; i < Input::touchCount(); ++i) {
        const Touch t = Input::GetTouch(i);
        if (t.phase == TouchPhase::Began) {
            Button* b = ButtonAt(t.position);
            if (b && b->interactable) {
                pressed_[t.fingerId] = b;
                b->SetPressed(true);
            }
        } else if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
            auto it = pressed_.find(t.fingerId);
            if (it == pressed_.end()) continue;
            Ref<Button> b = it->second;
            pressed_.erase(it);
            if (!b) continue;
            b->SetPressed(false);
            if (t.phase == TouchPhase::Ended && ButtonAt(t.position) == b.Get()) b->Click();
        }
    }
}

}  // namespace engine
