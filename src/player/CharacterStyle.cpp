// The field tables of a skin's file.
#include "player/CharacterStyle.h"

#include "platform/data/FieldList.h"

using namespace engine;

// Lists, name by name, the members of an accessory and of a whole style for a skin's file. The
// names are separate strings, so renaming a member leaves the file's key as it was.
void Accessory::Fields(FieldList<Accessory>& f) {
    f("bone", &Accessory::bone);
    f("name", &Accessory::name);
    f("shape", &Accessory::shape);
    f("position", &Accessory::position);
    f("scale", &Accessory::scale);
    f("rotation", &Accessory::rotation);
    f("color", &Accessory::color);
}

// The accessories entry is a list whose elements have the fields tabled above.
void CharacterStyle::Fields(FieldList<CharacterStyle>& f) {
    f("name", &CharacterStyle::name);
    f("proportions", &CharacterStyle::proportions);
    f("skin", &CharacterStyle::skin);
    f("top", &CharacterStyle::top);
    f("bottom", &CharacterStyle::bottom);
    f("shoes", &CharacterStyle::shoes);
    f("hands", &CharacterStyle::hands);
    f("accessories", &CharacterStyle::accessories);
}
