// Vertices and triangle indices of a mesh on the CPU, before upload.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <cstdint>
#include <vector>

namespace engine {

struct MeshVertex {
    glm::vec3 position;  // model space
    glm::vec3 normal;    // unit
    glm::vec2 uv;
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;  // triangles, counter-clockwise seen from outside
};

}  // namespace engine
