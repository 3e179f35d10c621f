// The field tables of a skin's file.
#include "player/CharacterStyle.h"

#include "platform/data/FieldList.h"

using namespace engine;

// Binds the keys of a skin's file to members, one table for an accessory and one for the whole
// style; a member missing from its table has no key here.
void Accessory::Fields(FieldList<Accessory>& f) {
    f("bone", &Accessory::bone)("name", &Accessory::name)("shape", &Accessory::shape)(
        "position", &Accessory::position)("scale", &Accessory::scale)("rotation", &Accessory::rotation)(
        "color", &Accessory::color);
}

// Elements of accessories are Accessory values, with their own table above.
void CharacterStyle::Fields(FieldList<CharacterStyle>& f) {
    f("name", &CharacterStyle::name)("proportions", &CharacterStyle::proportions)("skin", &CharacterStyle::skin)(
        "top", &CharacterStyle::top)("bottom", &CharacterStyle::bottom)("shoes", &CharacterStyle::shoes)(
        "hands", &CharacterStyle::hands)("accessories", &CharacterStyle::accessories);
}
