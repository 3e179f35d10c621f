// Button listeners and click dispatch.
#include "platform/ui/Button.h"

#include "platform/core/GameObject.h"
#include "platform/data/FieldList.h"

namespace engine {

// Keeps run-time listeners under rising ids and runs them on a click, after the calls bound in
// scene data. Ids are not reused, so a stale one removes nothing. The field tables expose the
// colours and bound calls, not the listeners.
int Button::AddListener(std::function<void()> listener) {
    listeners_.emplace_back(nextId_, std::move(listener));
    return nextId_++;
}

void Button::RemoveListener(int id) {
    std::erase_if(listeners_, [id](auto& l) { return l.first == id; });
}

void Button::RemoveAllListeners() { listeners_.clear(); }

void Button::Click() {
    if (!interactable || !IsActiveAndEnabled()) return;
    Ref<Button> self(this);
    const auto calls = onClickCalls;  // a call may change the bindings or destroy the button
    for (auto& c : calls) c.Invoke();
    if (!self) return;
    // Looping over a copy lets a listener add or remove listeners; one removed during this click
    // still runs in it.
    const auto listeners = listeners_;
    for (auto& [id, fn] : listeners) fn();
}

void ColorBlock::Fields(FieldList<ColorBlock>& f) {
    f("normalColor", &ColorBlock::normalColor);
    f("highlightedColor", &ColorBlock::highlightedColor);
    f("pressedColor", &ColorBlock::pressedColor);
    f("selectedColor", &ColorBlock::selectedColor);
    f("disabledColor", &ColorBlock::disabledColor);
}

void Button::Fields(FieldList<Button>& f) {
    f("interactable", &Button::interactable);
    f("colors", &Button::colors);
    f("onClick", &Button::onClickCalls);
}

}  // namespace engine
