// Single-channel textures (glyph coverage, masks) that the shaders read as white with that alpha.
// The desktop keeps one byte a texel and swizzles; WebGL 2 has no swizzle, so the browser spreads
// each byte into a white RGBA texel.
#pragma once

#include <cstdint>

namespace engine {

// glTexImage2D of the bound texture; `pixels` (bottom row first) may be null.
void AllocateCoverage(int width, int height, const std::uint8_t* pixels);
// glTexSubImage2D of the bound texture; `pixels` bottom row first.
void UpdateCoverage(int x, int y, int width, int height, const std::uint8_t* pixels);

}  // namespace engine
