// A skin as the game loads it: the style from its file ("characters/skin_03.json") and the
// character's object tree built from that style, ready to be instanced.
#pragma once

#include <memory>
#include <string>

#include "platform/data/Assets.h"
#include "player/CharacterStyle.h"

struct CharacterSkin {
    std::string path;         // "characters/skin_03"
    CharacterStyle style;
    engine::Template tree;    // the built character: a root whose two children are the target and the puppet

    // The skin at an asset path, read and built once (until the assets root changes); none, with a
    // log line, when its file is missing or does not read as a style.
    static std::shared_ptr<const CharacterSkin> Load(const std::string& path);
    // The object tree of a style, as a template file would hold it, under a root named rootName.
    static engine::Json BuildTree(const CharacterStyle& style, const std::string& rootName);
};
