// Pointer events for the user interface: a button pressed by a finger is clicked when the same
// finger is lifted over it. Runs right after the input of the frame is gathered.
#pragma once

#include <map>

#include "platform/core/EngineSystem.h"
#include "platform/core/Ref.h"

namespace engine {

class Button;

class UiEventSystem : public EngineSystem {
public:
    void BeginFrame() override;

private:
    std::map<int, Ref<Button>> pressed_;  // by finger id
};

}  // namespace engine
