// A clickable user-interface control: listeners added in code or bound in scene data, a colour per state.
#pragma once

#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/PersistentCall.h"

namespace engine {

struct ColorBlock {
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color selectedColor{0.96f, 0.96f, 0.96f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    static void Fields(FieldList<ColorBlock>& f);
};

class Button : public Behaviour {
public:
    bool interactable = true;
    ColorBlock colors;
    std::vector<PersistentCall> onClickCalls;  // bound in scene data

    // Listeners added at run time; the id removes one.
    int AddListener(std::function<void()> listener);
    void RemoveListener(int id);
    void RemoveAllListeners();
    // What a click does: bound calls first, then listeners, when enabled and interactable.
    void Click();
    // The event system's press state, for the colour.
    void SetPressed(bool pressed) { pressed_ = pressed; }
    // The tint of the button's image for its state.
    Color StateTint() const { return !interactable ? colors.disabledColor : pressed_ ? colors.pressedColor : colors.normalColor; }

    static void Fields(FieldList<Button>& f);

private:
    std::vector<std::pair<int, std::function<void()>>> listeners_;
    bool pressed_ = false;
    int nextId_ = 1;
};

}  // namespace engine
