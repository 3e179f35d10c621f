// Vertex layout and streaming uploads for colour geometry.
#include "platform/render/ColorStream.h"

#include <cstddef>

namespace engine {

// Keeps one vertex array with a vertex and an index buffer whose contents are replaced whole on
// every upload. The constructor records the layout once, matching ColorVertex. Upload leaves the
// vertex array bound, while Draw binds nothing and relies on Upload or Bind having done so.
ColorStream::ColorStream() : vao_(gl::NewVertexArray()), vertices_(gl::NewBuffer()), indices_(gl::NewBuffer()) {
    glBindVertexArray(vao_.Get());
    glBindBuffer(GL_ARRAY_BUFFER, vertices_.Get());
    // The vertex array remembers this binding, so it must be bound first, and Upload can reach the
    // index buffer through it.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_.Get());
    const auto stride = static_cast<GLsizei>(sizeof(ColorVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(ColorVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(ColorVertex, uv)));
    glEnableVertexAttribArray(2);
    // GL_TRUE normalises the bytes, so the shader reads 0..255 as 0..1.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<const void*>(offsetof(ColorVertex, color)));
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void ColorStream::Upload(const std::vector<ColorVertex>& vertices, const std::vector<std::uint32_t>& indices) {
    glBindVertexArray(vao_.Get());
    glBindBuffer(GL_ARRAY_BUFFER, vertices_.Get());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(ColorVertex)), vertices.data(),
                 GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                 indices.data(), GL_STREAM_DRAW);
}

void ColorStream::Draw(GLenum mode, std::uint32_t first, std::uint32_t count) const {
    // The offset is in bytes: first = 6 starts at byte 24.
    glDrawElements(mode, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(static_cast<std::uintptr_t>(first) * sizeof(std::uint32_t)));
}

}  // namespace engine
