// Writes the twenty character templates: fd_character_baker <assets folder>.
#include <cstdio>
#include <fstream>

#include "CharacterBuilder.h"
#include "GameComponents.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/data/Assets.h"
#include "platform/data/TemplateWriter.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: fd_character_baker <assets folder>\n");
        return 2;
    }
    RegisterAllComponents();
    engine::Assets::SetRoot(argv[1]);
    engine::Engine engine;
    const auto styles = characters::AllStyles();
    for (size_t i = 0; i < styles.size(); ++i) {
        engine::GameObject* root = engine.CreateGameObject("Skin" + std::to_string(i));
        characters::BuildCharacter(*root, styles[i]);
        char name[64];
        std::snprintf(name, sizeof name, "%s/templates/characters/skin_%02zu.json", argv[1], i);
        std::ofstream out(name);
        out << engine::TemplateWriter::Text(*root);
        if (!out) {
            std::fprintf(stderr, "fd_character_baker: cannot write %s\n", name);
            return 1;
        }
        engine.DestroyImmediate(root);
        std::printf("%s: %s\n", name, styles[i].name.c_str());
    }
    return 0;
}
