// Text's field table.
#include "platform/ui/Text.h"

#include "platform/data/FieldList.h"

namespace engine {

// Names the string, font, size, colour and alignment as fields of the text component.
void Text::Fields(FieldList<Text>& f) {
    f("text", &Text::text)("font", &Text::font)("fontSize", &Text::fontSize)("color", &Text::color)("alignment", &Text::alignment);
}

}  // namespace engine
