// GL buffers refilled each frame with colour geometry, drawn in index ranges.
#pragma once

#include "platform/render/ColorGeometry.h"
#include "platform/render/GlHandle.h"

#include <cstdint>
#include <vector>

namespace engine {

class ColorStream {
public:
    ColorStream();

    // Replaces the buffer contents; `indices` may be a reordering of the geometry's own.
    void Upload(const std::vector<ColorVertex>& vertices, const std::vector<std::uint32_t>& indices);
    // Binds the vertex layout for the draws that follow.
    void Bind() const { glBindVertexArray(vao_.Get()); }
    // Draws `count` indices from `first` (GL_TRIANGLES or GL_LINES) with the bound program.
    void Draw(GLenum mode, std::uint32_t first, std::uint32_t count) const;

private:
    GlVertexArray vao_;
    GlBuffer vertices_;
    GlBuffer indices_;
};

}  // namespace engine
