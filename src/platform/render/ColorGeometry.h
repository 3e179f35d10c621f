// CPU-built triangles or lines with a colour per vertex: sprites, ribbons, UI quads and debug lines.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <array>
#include <cstdint>
#include <vector>

namespace engine {

struct ColorVertex {
    glm::vec3 position;
    glm::vec2 uv;
    std::array<std::uint8_t, 4> color;  // RGBA8
};

// Clamps each channel to 0..1 and rounds to 8 bits.
std::array<std::uint8_t, 4> PackColor(const glm::vec4& color);

class ColorGeometry {
public:
    // Index of the next vertex appended.
    std::uint32_t NextVertex() const { return static_cast<std::uint32_t>(vertices.size()); }
    void AddVertex(const glm::vec3& position, const glm::vec2& uv, const glm::vec4& color);
    void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) { indices.insert(indices.end(), {a, b, c}); }
    // Two triangles; corners counter-clockwise from the one at uv (u0, v0). uvRect = (u0, v0, u1, v1).
    void AddQuad(const std::array<glm::vec3, 4>& corners, const glm::vec4& uvRect, const glm::vec4& color);
    void AddLine(const glm::vec3& from, const glm::vec3& to, const glm::vec4& color);
    void Clear();

    std::vector<ColorVertex> vertices;
    std::vector<std::uint32_t> indices;
};

}  // namespace engine
