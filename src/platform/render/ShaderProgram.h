// A linked GLSL program built from vertex and fragment sources written in the GL 3.3 / GLES 3.0 subset.
#pragma once

#include "platform/render/GlHandle.h"

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <optional>
#include <string>

namespace engine {

class ShaderProgram {
public:
    // Sources carry no #version line: the right one for the context is put in front, then `defines`
    // (lines such as "#define TEXTURED\n"). Returns nothing and fills `error` with the log on failure.
    static std::optional<ShaderProgram> Build(const char* vertexSource, const char* fragmentSource,
                                              const char* defines, std::string& error);

    void Use() const { glUseProgram(program_.Get()); }
    GLint Uniform(const char* name) const { return glGetUniformLocation(program_.Get(), name); }
    static void Set(GLint location, const glm::mat4& value);
    static void Set(GLint location, const glm::vec3& value);
    static void Set(GLint location, int value);

private:
    explicit ShaderProgram(GLuint program) : program_(program) {}
    GlProgram program_;
};

}  // namespace engine
