// An RGBA image that shapes are painted onto with analytic anti-aliasing, saved as PNG.
#include "Canvas.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <glm/vec3.hpp>
#include <stb_image_write.h>

namespace sprites {

Canvas::Canvas(int width, int height, int density)
    : width_(width),
      height_(height),
      density_(density),
      pixels_(static_cast<size_t>(width * density) * static_cast<size_t>(height * density), glm::vec4(0.0f)) {}

void Canvas::Fill(const Shape& shape, const glm::vec4& colour) {
    Fill(shape, [colour](glm::vec2) { return colour; });
}

void Canvas::Fill(const Shape& shape, const Paint& paint) {
    // Shapes and paints work in px, so pixel positions are scaled down by the density.
    const float step = 1.0f / static_cast<float>(density_);  // px per pixel
    for (int y = 0; y < PixelHeight(); ++y) {
        for (int x = 0; x < PixelWidth(); ++x) {
            // Sampled at the pixel's middle: at density 2 the first two pixels of a row lie at
            // 0.25 and 0.75 px.
            const glm::vec2 centre{(static_cast<float>(x) + 0.5f) * step, (static_cast<float>(y) + 0.5f) * step};
            // The shape gives a signed distance in px, negative inside, which the density turns
            // into pixels. Coverage is 0.5 on the edge, 1 from half a pixel inside and 0 from half
            // a pixel outside.
            const float coverage = std::clamp(0.5f - shape(centre) * static_cast<float>(density_), 0.0f, 1.0f);
            if (coverage <= 0.0f) continue;
            const glm::vec4 c = paint(centre);
            const float a = c.a * coverage;
            glm::vec4& dst = pixels_[static_cast<size_t>(y) * static_cast<size_t>(PixelWidth()) + static_cast<size_t>(x)];
            // Source-over with premultiplied colours: an opaque paint at coverage 0.25 adds a
            // quarter of its colour and keeps three quarters of what was there.
            dst = glm::vec4(c.r * a, c.g * a, c.b * a, a) + dst * (1.0f - a);
        }
    }
}

std::vector<uint8_t> Canvas::Rgba8() const {
    const int w = PixelWidth();
    const int h = PixelHeight();
    // Straight colours; invisible pixels take the average of visible neighbours, grown outwards
    // pass by pass, so texture filtering at the edges never pulls in black.
    std::vector<glm::vec4> straight(pixels_.size(), glm::vec4(0.0f));
    std::vector<bool> known(pixels_.size(), false);
    for (size_t i = 0; i < pixels_.size(); ++i) {
        const glm::vec4& p = pixels_[i];
        if (p.a <= 0.0f) continue;
        // Undoes the premultiplying: a stored 0.3 at alpha 0.5 becomes 0.6. Zero alpha was skipped
        // above, so nothing divides by zero.
        straight[i] = glm::vec4(glm::vec3(p) / p.a, p.a);
        known[i] = true;
    }
    // Each pass fills one more ring of pixels, and the loop ends when a pass fills none. A blank
    // image ends after the first pass and stays transparent black.
    for (bool grew = true; grew;) {
        grew = false;
        // Pixels filled in this pass are marked in the copy only, so they are not averaged until
        // the next one and the result does not depend on scan order.
        std::vector<bool> next = known;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const size_t i = static_cast<size_t>(y * w + x);
                if (known[i]) continue;
                glm::vec3 sum(0.0f);
                int count = 0;
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = x + dx;
                        const int ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
                        const size_t n = static_cast<size_t>(ny * w + nx);
                        if (!known[n]) continue;
                        sum += glm::vec3(straight[n]);
                        ++count;
                    }
                }
                if (count == 0) continue;
                // Alpha stays 0, so the pixel gains a colour but remains invisible.
                straight[i] = glm::vec4(sum / static_cast<float>(count), 0.0f);
                next[i] = true;
                grew = true;
            }
        }
        known.swap(next);
    }
    std::vector<uint8_t> out;
    out.reserve(pixels_.size() * 4);
    // Rounds to the nearest step, so 0.5 becomes 128; clamping first keeps the value within a
    // byte.
    const auto byte = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    for (const glm::vec4& p : straight) {
        for (int c = 0; c < 4; ++c) out.push_back(byte(p[c]));
    }
    return out;
}

void Canvas::WritePng(const std::string& path) const {
    const std::vector<uint8_t> rgba = Rgba8();
    // The last argument is the row stride in bytes, four per pixel with no padding. A return of 0
    // means the write failed.
    if (stbi_write_png(path.c_str(), PixelWidth(), PixelHeight(), 4, rgba.data(), PixelWidth() * 4) == 0)
        throw std::runtime_error("cannot write " + path);
}

}  // namespace sprites
