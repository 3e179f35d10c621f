// Text's field table.
#include "platform/ui/Text.h"

#include "platform/data/FieldList.h"

namespace engine {

// Ties the text, its font, size, colour and alignment to the names in the field table.
void Text::Fields(FieldList<Text>& f) {
    f("text", &Text::text);
    f("font", &Text::font);
    f("fontSize", &Text::fontSize);
    f("color", &Text::color);
    f("alignment", &Text::alignment);
}

}  // namespace engine
