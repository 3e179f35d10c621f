// Glyph outlines from a font file (FreeType), flattened into contours for the shape painter.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Shape.h"

namespace sprites {

// A line of text in em units (1 = the font's em), y up, pen starting at the origin on the baseline.
struct TextOutline {
    std::vector<Contour> contours;
    glm::vec2 min{0.0f};  // bounds of the ink
    glm::vec2 max{0.0f};

    // Placed in an image: scale px per em, the pen's start at originPx (image space, y down).
    Shape Placed(float scale, glm::vec2 originPx) const;
};

class OutlineFont {
public:
    // Throws std::runtime_error when the file is no font.
    explicit OutlineFont(const std::string& path);
    ~OutlineFont();
    OutlineFont(const OutlineFont&) = delete;
    OutlineFont& operator=(const OutlineFont&) = delete;

    // UTF-8 text on one line, kerned.
    TextOutline Outline(std::string_view text) const;

private:
    struct Face;
    std::unique_ptr<Face> face_;
};

}  // namespace sprites
