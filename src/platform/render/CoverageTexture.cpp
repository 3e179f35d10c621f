// The desktop: R8 with the swizzle (1, 1, 1, red).
#include "platform/render/CoverageTexture.h"

#include "platform/render/GlHandle.h"

namespace engine {

// Stores one byte a texel and lets the swizzle present it as white with that byte as alpha. Both
// functions act on the texture bound to GL_TEXTURE_2D.
void AllocateCoverage(int width, int height, const std::uint8_t* pixels) {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, pixels);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, GL_ONE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_ONE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_ONE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
}

void UpdateCoverage(int x, int y, int width, int height, const std::uint8_t* pixels) {
    // The swizzle belongs to the texture, so it still applies after this.
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, GL_RED, GL_UNSIGNED_BYTE, pixels);
}

}  // namespace engine
