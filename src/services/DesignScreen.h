// The screen the game was designed and its stages proven at, 630 x 1120 pixels, fitted inside the
// real screen (scaled by the smaller of the width and height ratios, so that all of it shows) and
// centred on it. The launch measures drags in its pixels: the same gesture relative to the screen
// launches alike on a phone of any size or pixel density and in a resized window. At 630 x 1120 it
// is the screen itself.
#pragma once

#include "platform/core/Math.h"

struct DesignScreen {
    static constexpr float kWidth = 630.0f, kHeight = 1120.0f;
    // Screen pixels per design pixel on the current screen.
    static float Scale();
    // A screen position (pixels, origin bottom-left) in design pixels (origin at the design screen's
    // bottom-left), read to a hundredth of a pixel as recorded plays are written: a gesture scaled
    // to another screen then reads to the bit as it does at the design size.
    static engine::Vec2 FromScreen(engine::Vec2 pixels);
};
