// The game's sprites: each a file name, a size and how to paint it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "Canvas.h"
#include "Labels.h"
#include "OutlineFont.h"

namespace sprites {

struct SpriteRecipe {
    std::string file;  // PNG name
    int width;         // px
    int height;        // px
    std::function<void(Canvas&)> paint;
    int density = 1;   // pixels per px stored
};

// Lettering is stored at twice its px size: a phone screen of three device pixels per CSS pixel
// shows the UI at up to about 1.9 pixels per px.
inline constexpr int kLetteringDensity = 2;

// Shared look: the dark rim round digits, labels and the hand.
inline const glm::vec4 kInk{0.12f, 0.12f, 0.14f, 1.0f};
inline constexpr float kInkWidth = 4.0f;  // px
inline const glm::vec4 kWhite{1.0f};

// Every sprite, in a fixed order; digits and Latin lettering use the bold font, Japanese lettering the Japanese one.
std::vector<SpriteRecipe> SpriteBook(const OutlineFont& bold, const OutlineFont& japanese);
Canvas Bake(const SpriteRecipe& recipe);

// The parts of the book, by kind.
void AddPanelSprites(std::vector<SpriteRecipe>& book);
void AddTextSprites(std::vector<SpriteRecipe>& book, const Fonts& fonts);
void AddIconSprites(std::vector<SpriteRecipe>& book);
void AddAppIconSprites(std::vector<SpriteRecipe>& book);  // the web app's, not packed into the game
void AddMenuSprites(std::vector<SpriteRecipe>& book, const Fonts& fonts);
void AddResultSprites(std::vector<SpriteRecipe>& book, const Fonts& fonts);
void AddShopSprites(std::vector<SpriteRecipe>& book);
void AddPlaySprites(std::vector<SpriteRecipe>& book, const Fonts& fonts);

// Shared painting: a line of text scaled to fit a box (px, y down) and centred in it; a button's
// rounded plate with a darker lip below, a light band on top and a white inked label; a sprite of
// one line of white lettering in a dark rim.
Shape Fitted(const OutlineFont& font, const std::string& text, glm::vec2 centre, glm::vec2 box);
void PaintButtonFace(Canvas& c, const Shape& label, glm::vec4 face, glm::vec4 lip);
void AddPrompt(std::vector<SpriteRecipe>& book, const OutlineFont& font, const std::string& text, const char* file,
               glm::ivec2 size = {448, 80});

}  // namespace sprites
