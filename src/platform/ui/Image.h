// A user-interface image: a tinted sprite, optionally filled from the left, or sliced in nine so its
// corners keep their shape however the image is stretched.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/data/AssetPtrs.h"
#include "platform/data/Fields.h"

namespace engine {

// Pixels made at run time (a video's frame), top row first; `version` moves on with every change.
struct ImagePixels {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    uint64_t version = 0;
};

class Image : public Behaviour {
public:
    SpritePtr sprite;
    std::shared_ptr<const ImagePixels> pixels;  // drawn instead of the sprite when set
    Color color;
    float fillAmount = 1.0f;    // 0..1 of the width shown, from the left
    bool raycastTarget = true;  // takes touches
    float sliceBorder = 0.0f;   // sprite pixels kept unstretched on every side, drawn as as many layout units; 0: stretched whole

    static void Fields(FieldList<Image>& f);
};

}  // namespace engine
