// Outlines in debug lines, from their points: a closed ring, and the twelve edges of a box.
#pragma once

#include <array>
#include <span>

#include "platform/core/Math.h"

namespace engine::DebugShapes {

// Lines from each point to the next, and from the last back to the first.
void Ring(std::span<const Vec3> points, const Color& color);

// A box from its eight corners: corner i lies on the high side of x when i has the bit 1, of y with
// the bit 2, of z with the bit 4. Drawn as the low-z face round from its low-x, high-y corner (down,
// across, up, back), the high-z face alike, then the four edges between the faces: low x high y, low
// x low y, high x high y, high x low y.
void BoxEdges(const std::array<Vec3, 8>& corner, const Color& color);

}  // namespace engine::DebugShapes
