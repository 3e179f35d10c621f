// Per-instance data (model matrix, normal matrix, colour) for instanced mesh draws.
#pragma once

#include "platform/render/GlHandle.h"
#include "platform/render/Mesh.h"

#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>
#include <cstdint>
#include <vector>

namespace engine {

class MeshInstancer {
public:
    MeshInstancer();

    // Appends an instance and returns its index.
    std::uint32_t Add(const glm::mat4& model, const glm::vec4& color);
    void Clear() { instances_.clear(); }
    void Upload();
    // Draws instances [first, first + count) of `mesh` with the bound program.
    void Draw(const Mesh& mesh, std::uint32_t first, std::uint32_t count) const;

private:
    struct Instance {
        glm::mat4 model;
        glm::mat3 normal;  // inverse transpose of the model's 3x3 part
        glm::vec4 color;   // RGBA
    };

    GlVertexArray vao_;
    GlBuffer buffer_;
    std::vector<Instance> instances_;
};

}  // namespace engine
