// The renderer's GL programs and the uniforms set on them.
#pragma once

#include "platform/render/Lighting.h"
#include "platform/render/ShaderProgram.h"

#include <glm/mat4x4.hpp>
#include <memory>
#include <string>

namespace engine {

// Lit meshes and vertex-coloured geometry, each with and without a texture.
class RenderPrograms {
public:
    // Null, with the compiler's message in `error`, when a program fails to build.
    static std::unique_ptr<RenderPrograms> Build(std::string& error);

    // Lit meshes; unlit ones use the same program with the light replaced by full ambient.
    void UseLit(const glm::mat4& viewProjection, const Lighting& lighting, bool unlit, bool textured) const;
    // Vertex-coloured geometry.
    void UseColor(const glm::mat4& viewProjection, bool textured) const;

private:
    struct Program {
        ShaderProgram shader;
        GLint viewProjection;
        GLint toLight;  // -1 in the colour programs
        GLint lightColor;
        GLint ambient;
    };
    static std::optional<Program> Make(const char* vertexSource, bool textured, std::string& error);

    RenderPrograms(Program litPlain, Program litTextured, Program colorPlain, Program colorTextured)
        : litPlain_(std::move(litPlain)),
          litTextured_(std::move(litTextured)),
          colorPlain_(std::move(colorPlain)),
          colorTextured_(std::move(colorTextured)) {}

    Program litPlain_;
    Program litTextured_;
    Program colorPlain_;
    Program colorTextured_;
};

}  // namespace engine
