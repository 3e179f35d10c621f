// Uploading mesh data.
#include "platform/render/Mesh.h"

#include <glm/common.hpp>

namespace engine {

Mesh::Mesh(const MeshData& data)
    : vertices_(gl::NewBuffer()), indices_(gl::NewBuffer()), indexCount_(static_cast<GLsizei>(data.indices.size())) {
    glBindBuffer(GL_ARRAY_BUFFER, vertices_.Get());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    // The element binding belongs to the bound VAO, so upload with none bound and put it back. (WebGL
    // keeps a buffer first bound elsewhere from ever being an element buffer: the copy target won't do.)
    GLint vao = 0;
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &vao);
    glBindVertexArray(0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_.Get());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    glBindVertexArray(static_cast<GLuint>(vao));
    if (!data.vertices.empty()) boundsMin_ = boundsMax_ = data.vertices.front().position;
    for (const MeshVertex& v : data.vertices) {
        boundsMin_ = glm::min(boundsMin_, v.position);
        boundsMax_ = glm::max(boundsMax_, v.position);
    }
}

}  // namespace engine
