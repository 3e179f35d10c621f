// Instance buffer layout and instanced draws.
#include "platform/render/MeshInstancer.h"

#include <glm/matrix.hpp>
#include <cmath>
#include <cstddef>

namespace engine {
namespace {

// Gathers per-instance matrices and colours on the CPU, sends them to one GL buffer and draws
// ranges of them with a mesh. The order is Add for the instances, then Upload, then Draw; an
// instance added after Upload is not in the buffer until the next one. The constructor sets which
// attributes are enabled and which advance per instance, while Draw fills in their pointers.
constexpr GLuint kModelAttribute = 3;   // 4 columns: 3..6
constexpr GLuint kNormalAttribute = 7;  // 3 columns: 7..9
constexpr GLuint kColorAttribute = 10;

// glVertexAttribPointer takes its byte offset into the bound buffer in the form of a pointer.
const void* Offset(std::size_t bytes) { return reinterpret_cast<const void*>(bytes); }

}  // namespace

MeshInstancer::MeshInstancer() : vao_(gl::NewVertexArray()), buffer_(gl::NewBuffer()) {
    glBindVertexArray(vao_.Get());
    for (GLuint a = 0; a <= kColorAttribute; ++a) glEnableVertexAttribArray(a);
    // Divisor 1 steps these once per instance; 0 to 2 keep the default and step per vertex.
    for (GLuint a = kModelAttribute; a <= kColorAttribute; ++a) glVertexAttribDivisor(a, 1);
    glBindVertexArray(0);
}

std::uint32_t MeshInstancer::Add(const glm::mat4& model, const glm::vec4& color) {
    const glm::mat3 linear(model);
    const float det = glm::determinant(linear);
    // The inverse transpose keeps normals perpendicular under uneven scale: scale (2, 1, 1)
    // becomes (0.5, 1, 1). A flattened model, such as one with z scale 0, has no inverse, so its
    // linear part stands in.
    const glm::mat3 normal = std::abs(det) > 1e-12f ? glm::transpose(glm::inverse(linear)) : linear;
    instances_.push_back({model, normal, color});
    return static_cast<std::uint32_t>(instances_.size() - 1);
}

void MeshInstancer::Upload() {
    glBindBuffer(GL_ARRAY_BUFFER, buffer_.Get());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(Instance)), instances_.data(),
                 GL_STREAM_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

// GLES 3.0 has no base-instance draw, so the instance attributes are re-pointed at `first`.
void MeshInstancer::Draw(const Mesh& mesh, std::uint32_t first, std::uint32_t count) const {
    glBindVertexArray(vao_.Get());
    const auto vertexStride = static_cast<GLsizei>(sizeof(MeshVertex));
    glBindBuffer(GL_ARRAY_BUFFER, mesh.VertexBuffer());
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, vertexStride, Offset(offsetof(MeshVertex, position)));
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, vertexStride, Offset(offsetof(MeshVertex, normal)));
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, vertexStride, Offset(offsetof(MeshVertex, uv)));
    // The element binding is stored in the bound vertex array, so this must come after binding
    // vao_.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.IndexBuffer());

    const auto stride = static_cast<GLsizei>(sizeof(Instance));
    const std::size_t base = first * sizeof(Instance);
    // Each pointer call records the array buffer bound at that moment, so switching here leaves
    // attributes 0 to 2 on the mesh's buffer.
    glBindBuffer(GL_ARRAY_BUFFER, buffer_.Get());
    for (GLuint c = 0; c < 4; ++c)
        glVertexAttribPointer(kModelAttribute + c, 4, GL_FLOAT, GL_FALSE, stride,
                              Offset(base + offsetof(Instance, model) + c * sizeof(glm::vec4)));
    for (GLuint c = 0; c < 3; ++c)
        glVertexAttribPointer(kNormalAttribute + c, 3, GL_FLOAT, GL_FALSE, stride,
                              Offset(base + offsetof(Instance, normal) + c * sizeof(glm::vec3)));
    glVertexAttribPointer(kColorAttribute, 4, GL_FLOAT, GL_FALSE, stride, Offset(base + offsetof(Instance, color)));
    glBindBuffer(GL_ARRAY_BUFFER, 0);

    glDrawElementsInstanced(GL_TRIANGLES, mesh.IndexCount(), GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(count));
}

}  // namespace engine
