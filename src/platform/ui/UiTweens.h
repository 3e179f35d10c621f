// Tweens of user-interface values.
#pragma once

#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"

namespace engine {

// The image's alpha from its current value to `to`.
inline Tween& FadeAlpha(Image& image, float to, float seconds) {
    Image* img = &image;
    return Tweens::To<float>(image, [img] { return img->color.a; }, [img](float a) { img->color.a = a; }, to, seconds);
}

}  // namespace engine
