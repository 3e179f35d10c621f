// Move-only owner of one OpenGL object name; deletes it when dropped.
#pragma once

#include <epoxy/gl.h>
#include <utility>

namespace engine {

// Owns one GL object name and hands it to the Delete function in its template argument when the
// handle is destroyed, reset or overwritten by a move. The name 0 stands for owning nothing, so
// default-built and moved-from handles delete nothing. The deleter is part of the type, so a
// buffer handle cannot be assigned to a texture handle. Deleting calls GL, so an owning handle
// must be dropped while its context is still current.
template <void (*Delete)(GLuint)>
class GlHandle {
public:
    GlHandle() = default;
    explicit GlHandle(GLuint name) : name_(name) {}
    ~GlHandle() { Reset(); }
    GlHandle(GlHandle&& other) noexcept : name_(std::exchange(other.name_, 0)) {}
    GlHandle& operator=(GlHandle&& other) noexcept {
        // Without this check a self-move would delete the name and leave the handle at 0.
        if (this != &other) {
            Reset();
            name_ = std::exchange(other.name_, 0);
        }
        return *this;
    }
    GlHandle(const GlHandle&) = delete;
    GlHandle& operator=(const GlHandle&) = delete;

    GLuint Get() const { return name_; }
    void Reset() {
        if (name_ != 0) Delete(name_);
        name_ = 0;
    }

private:
    GLuint name_ = 0;
};

namespace gl {
inline void DeleteBuffer(GLuint name) { glDeleteBuffers(1, &name); }
inline void DeleteVertexArray(GLuint name) { glDeleteVertexArrays(1, &name); }
inline void DeleteTexture(GLuint name) { glDeleteTextures(1, &name); }
inline void DeleteProgram(GLuint name) { glDeleteProgram(name); }

inline GLuint NewBuffer() { GLuint n = 0; glGenBuffers(1, &n); return n; }
inline GLuint NewVertexArray() { GLuint n = 0; glGenVertexArrays(1, &n); return n; }
inline GLuint NewTexture() { GLuint n = 0; glGenTextures(1, &n); return n; }
}  // namespace gl

using GlBuffer = GlHandle<gl::DeleteBuffer>;
using GlVertexArray = GlHandle<gl::DeleteVertexArray>;
using GlTexture = GlHandle<gl::DeleteTexture>;
using GlProgram = GlHandle<gl::DeleteProgram>;

}  // namespace engine
