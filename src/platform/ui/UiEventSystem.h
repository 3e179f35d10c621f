// Pointer events for the user interface: a button pressed by a finger is clicked when the same
// finger is lifted over it; a finger that moves far enough inside a scroll view drags it instead
// (and the press is dropped); the mouse wheel scrolls the view under the pointer. Runs right
// after the input of the frame is gathered.
#pragma once

#include <map>

#include "platform/core/EngineSystem.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace engine {

class Button;
class ScrollRect;

class UiEventSystem : public EngineSystem {
public:
    float dragThreshold = 12.0f;  // pixels a finger moves before a press becomes a drag

    void BeginFrame() override;

private:
    struct Press {
        Ref<Button> button;
        Ref<ScrollRect> scroll;
        Vec2 start{0.0f}, last{0.0f};
        bool dragging = false;
    };
    void Move(Press& press, Vec2 position);
    std::map<int, Press> pressed_;  // by finger id
};

}  // namespace engine
