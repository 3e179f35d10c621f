// A user-interface text, drawn with a font at a size, colour and alignment.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/data/Fields.h"

namespace engine {

enum class TextFont : int32_t { Regular, Bold, Japanese };

enum class TextAnchor : int32_t { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

class Text : public Behaviour {
public:
    std::string text;
    TextFont font = TextFont::Bold;  // Latin faces fall back to the Japanese one for missing glyphs
    int32_t fontSize = 32;             // layout units
    Color color{0.1f, 0.1f, 0.1f, 1.0f};
    TextAnchor alignment = TextAnchor::MiddleCenter;

    static void Fields(FieldList<Text>& f);
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::TextFont, "Regular", "Bold", "Japanese")
ENGINE_ENUM_NAMES(engine::TextAnchor, "UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter", "MiddleRight",
                  "LowerLeft", "LowerCenter", "LowerRight")
