// A triangle mesh uploaded to GL buffers, drawn by the renderer.
#pragma once

#include "platform/render/GlHandle.h"
#include "platform/render/MeshData.h"

#include <glm/vec3.hpp>

namespace engine {

class Mesh {
public:
    explicit Mesh(const MeshData& data);

    GLuint VertexBuffer() const { return vertices_.Get(); }
    GLuint IndexBuffer() const { return indices_.Get(); }
    GLsizei IndexCount() const { return indexCount_; }
    glm::vec3 BoundsMin() const { return boundsMin_; }  // model space
    glm::vec3 BoundsMax() const { return boundsMax_; }  // model space

private:
    GlBuffer vertices_;
    GlBuffer indices_;
    GLsizei indexCount_;
    glm::vec3 boundsMin_{0.0f};
    glm::vec3 boundsMax_{0.0f};
};

}  // namespace engine
