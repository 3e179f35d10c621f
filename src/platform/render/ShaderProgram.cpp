// Compiling and linking GLSL programs.
#include "platform/render/ShaderProgram.h"

#include <glm/gtc/type_ptr.hpp>
#include <vector>

namespace engine {
namespace {

// Compiles a vertex and a fragment stage, links them and returns the program, or fills in the
// error and deletes the GL objects made so far. Compile puts a version line suited to the context
// in front of each source, so the same text serves desktop GL and GLES, and the defines select
// variants of it. Set writes to whichever program is in use, so Use has to be called first.
const char* VersionHeader() {
    return epoxy_is_desktop_gl() ? "#version 330 core\n" : "#version 300 es\nprecision mediump float;\n";
}

std::string InfoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    isProgram ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length) : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // At least one zeroed byte, so an empty log still reads as a terminated string.
    std::vector<char> log(static_cast<size_t>(length > 1 ? length : 1));
    isProgram ? glGetProgramInfoLog(object, length, nullptr, log.data())
              : glGetShaderInfoLog(object, length, nullptr, log.data());
    return std::string(log.data());
}

GLuint Compile(GLenum stage, const char* source, const char* defines, std::string& error) {
    const GLuint shader = glCreateShader(stage);
    // GLSL wants #version before anything else, and the defines must precede the source that tests
    // them.
    const char* parts[] = {VersionHeader(), defines, source};
    glShaderSource(shader, 3, parts, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    error = std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + InfoLog(shader, false);
    glDeleteShader(shader);
    return 0;
}

}  // namespace

std::optional<ShaderProgram> ShaderProgram::Build(const char* vertexSource, const char* fragmentSource,
                                                  const char* defines, std::string& error) {
    const GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource, defines, error);
    if (vertex == 0) return std::nullopt;
    const GLuint fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource, defines, error);
    if (fragment == 0) {
        glDeleteShader(vertex);
        return std::nullopt;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // GL keeps attached shaders alive until the program lets go of them, so they can be released
    // here whether or not linking worked.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        error = "link: " + InfoLog(program, true);
        glDeleteProgram(program);
        return std::nullopt;
    }
    return ShaderProgram(program);
}

// glm stores matrices by column as GL expects, hence no transpose. GL ignores location -1, so
// uniforms absent from a variant need no check.
void ShaderProgram::Set(GLint location, const glm::mat4& value) {
    glUniformMatrix4fv(location, 1, GL_FALSE, glm::value_ptr(value));
}
void ShaderProgram::Set(GLint location, const glm::vec3& value) { glUniform3fv(location, 1, glm::value_ptr(value)); }
void ShaderProgram::Set(GLint location, int value) { glUniform1i(location, value); }

}  // namespace engine
