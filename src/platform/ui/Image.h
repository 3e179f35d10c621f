// A user-interface image: a tinted sprite, optionally filled from the left.
#pragma once

#include "platform/core/Component.h"
#include "platform/data/Assets.h"
#include "platform/data/FieldList.h"

namespace engine {

class Image : public Behaviour {
public:
    SpritePtr sprite;
    Color color;
    float fillAmount = 1.0f;     // 0..1 of the width shown, from the left
    bool raycastTarget = true;  // takes touches

    static void Fields(FieldList<Image>& f) {
        f("sprite", &Image::sprite)("color", &Image::color)("fillAmount", &Image::fillAmount)("raycastTarget", &Image::raycastTarget);
    }
};

}  // namespace engine
