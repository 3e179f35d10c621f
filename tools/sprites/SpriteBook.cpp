// The game's sprites: each a file name, a size and how to paint it.
#include "SpriteBook.h"

namespace sprites {

std::vector<SpriteRecipe> SpriteBook(const OutlineFont& bold, const OutlineFont& japanese) {
    const Fonts fonts{bold, japanese};
    std::vector<SpriteRecipe> book;
    AddPanelSprites(book);
    AddTextSprites(book, fonts);
    AddIconSprites(book);
    AddAppIconSprites(book);
    AddMenuSprites(book, fonts);
    AddResultSprites(book, fonts);
    AddShopSprites(book);
    AddPlaySprites(book, fonts);
    return book;
}

Canvas Bake(const SpriteRecipe& recipe) {
    Canvas canvas(recipe.width, recipe.height, recipe.density);
    recipe.paint(canvas);
    return canvas;
}

}  // namespace sprites
