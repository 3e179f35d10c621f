// Writes the twenty skins' style files: fd_character_baker <assets folder>. The game builds each
// character from its style when the skin is first swapped in.
#include <cstdio>
#include <fstream>

#include "AllStyles.h"
#include "platform/data/FieldList.h"
#include "platform/data/JsonText.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: fd_character_baker <assets folder>\n");
        return 2;
    }
    const auto styles = characters::AllStyles();
    for (size_t i = 0; i < styles.size(); ++i) {
        char name[512];
        std::snprintf(name, sizeof name, "%s/characters/skin_%02zu.json", argv[1], i);
        std::ofstream out(name);
        out << engine::ReadableJson(engine::Codec<CharacterStyle>::Write(styles[i], engine::WriteStyle::File));
        if (!out) {
            std::fprintf(stderr, "fd_character_baker: cannot write %s\n", name);
            return 1;
        }
        std::printf("%s: %s\n", name, styles[i].name.c_str());
    }
    return 0;
}
