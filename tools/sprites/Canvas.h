// An RGBA image that shapes are painted onto with analytic anti-aliasing, saved as PNG.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "Shape.h"

namespace sprites {

// Straight (not premultiplied) rgba 0..1 at an image point.
using Paint = std::function<glm::vec4(glm::vec2)>;

class Canvas {
public:
    // Fully transparent; painted in px of width x height and stored at `density` pixels per px, so
    // lettering shown large on a dense screen stays sharp.
    Canvas(int width, int height, int density = 1);

    int Width() const { return width_; }    // px
    int Height() const { return height_; }  // px
    int PixelWidth() const { return width_ * density_; }
    int PixelHeight() const { return height_ * density_; }

    // Paints over what is there; a pixel is covered by how far its centre lies inside the edge.
    void Fill(const Shape& shape, const glm::vec4& colour);
    void Fill(const Shape& shape, const Paint& paint);

    // Straight-alpha 8-bit rgba, rows from the top.
    std::vector<uint8_t> Rgba8() const;
    // Throws std::runtime_error when the file cannot be written.
    void WritePng(const std::string& path) const;

private:
    int width_;
    int height_;
    int density_;
    std::vector<glm::vec4> pixels_;  // premultiplied rgba
};

}  // namespace sprites
