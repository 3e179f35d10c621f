// The sprite baker: paints every UI sprite and writes the PNGs into a folder.
#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>

#include "SpriteBook.h"
#include "platform/text/FontLibrary.h"

// Turns one argument, the output folder, into a folder of PNGs: it loads two fonts, builds the
// book of recipes from them, then bakes and writes one sprite at a time. The exit code is 2 for a
// wrong argument count, 1 when a standard exception ends the run and 0 on success.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER   (writes the sprite PNGs there)\n", argv[0]);
        return 2;
    }
    try {
        const auto start = std::chrono::steady_clock::now();
        const std::filesystem::path folder = argv[1];
        std::filesystem::create_directories(folder);
        const sprites::OutlineFont bold(engine::FontLibrary().Find(engine::FontFace::Bold));
        const sprites::OutlineFont japanese(engine::FontLibrary().Find(engine::FontFace::JapaneseBold));
        const auto book = sprites::SpriteBook(bold, japanese);
        // An exception part way through leaves the PNGs already written in the folder.
        for (const auto& recipe : book) sprites::Bake(recipe).WritePng((folder / recipe.file).string());
        const auto ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        std::printf("wrote %zu sprites to %s in %.0f ms\n", book.size(), folder.string().c_str(), ms);
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "fd_sprite_baker: %s\n", e.what());
        return 1;
    }
}
