// Turns the window's SDL events into the engine's input: the mouse as finger 0, touches, keys,
// focus changes and resizes.
#pragma once

#include <map>

#include <SDL2/SDL_events.h>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/render/Window.h"

// Seconds on the clock SDL stamps its events with (milliseconds since SDL started), to the
// performance counter's precision.
double SdlClockSeconds();

class SdlInput {
public:
    SdlInput(engine::Input& input, engine::Engine& engine, engine::Window& window)
        : input_(input), engine_(engine), window_(window) {}

    // Handles one event; false when the window asks to close.
    bool Handle(const SDL_Event& e);

private:
    engine::Vec2 Pixels(float x, float y) const;  // window points (top-left) to pixels (bottom-left)
    int FingerId(SDL_FingerID id, bool down);
    void ReleaseMouse(engine::Vec2 at);  // finger 0 ends at `at`

    engine::Input& input_;
    engine::Engine& engine_;
    engine::Window& window_;
    bool mouseDown_ = false;
    engine::Vec2 mouseAt_{0.0f};  // pixels: where the held mouse was last
    std::map<SDL_FingerID, int> fingers_;
};
