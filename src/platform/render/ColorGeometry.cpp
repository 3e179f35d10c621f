// Appending vertices and primitives to colour geometry.
#include "platform/render/ColorGeometry.h"

#include <glm/common.hpp>

namespace engine {

// Builds indexed vertex lists on the CPU, packing float colours to bytes on the way in. Each shape
// appends its vertices and then indices counted from the first of them, so shapes can share one
// pair of vectors. Triangles and lines go into the same index list, so the caller must track which
// range is which.
std::array<std::uint8_t, 4> PackColor(const glm::vec4& color) {
    // Adding 0.5 makes the truncating casts round: 0.5 becomes 128, and 1.0 becomes 255.5, stored
    // as 255.
    const glm::vec4 c = glm::clamp(color, 0.0f, 1.0f) * 255.0f + 0.5f;
    return {static_cast<std::uint8_t>(c.r), static_cast<std::uint8_t>(c.g), static_cast<std::uint8_t>(c.b),
            static_cast<std::uint8_t>(c.a)};
}

void ColorGeometry::AddVertex(const glm::vec3& position, const glm::vec2& uv, const glm::vec4& color) {
    vertices.push_back({position, uv, PackColor(color)});
}

void ColorGeometry::AddQuad(const std::array<glm::vec3, 4>& corners, const glm::vec4& uvRect, const glm::vec4& color) {
    // Read before the vertices are appended; afterwards it would point past them.
    const std::uint32_t base = NextVertex();
    const auto packed = PackColor(color);
    vertices.push_back({corners[0], {uvRect.x, uvRect.y}, packed});
    vertices.push_back({corners[1], {uvRect.z, uvRect.y}, packed});
    vertices.push_back({corners[2], {uvRect.z, uvRect.w}, packed});
    vertices.push_back({corners[3], {uvRect.x, uvRect.w}, packed});
    indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void ColorGeometry::AddLine(const glm::vec3& from, const glm::vec3& to, const glm::vec4& color) {
    const std::uint32_t base = NextVertex();
    AddVertex(from, {0.0f, 0.0f}, color);
    AddVertex(to, {0.0f, 0.0f}, color);
    indices.insert(indices.end(), {base, base + 1});
}

void ColorGeometry::Clear() {
    vertices.clear();
    indices.clear();
}

}  // namespace engine
