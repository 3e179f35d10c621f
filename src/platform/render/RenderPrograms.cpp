// Building the renderer's programs and setting their uniforms.
#include "platform/render/RenderPrograms.h"

#include "platform/render/ShaderSources.h"

#include <glm/geometric.hpp>

namespace engine {

// Builds four shader programs, lit and plain colour, each with and without a texture, and sets
// their uniforms for drawing. Build calls Make for each variant and stops at the first failure;
// UseLit and UseColor later pick a variant and make it current before setting its values. Make
// looks up the uniform locations once and keeps them beside the shader, so the Use methods need no
// lookup by name. The variants share one fragment source, told apart by the TEXTURED define.
std::optional<RenderPrograms::Program> RenderPrograms::Make(const char* vertexSource, bool textured,
                                                            std::string& error) {
    std::optional<ShaderProgram> shader =
        ShaderProgram::Build(vertexSource, shaders::kFragment, textured ? "#define TEXTURED\n" : "", error);
    if (!shader) return std::nullopt;
    // Uniforms are set on the program in use, so this must come before the first Set.
    shader->Use();
    ShaderProgram::Set(shader->Uniform("u_texture"), 0);  // texture unit 0
    const GLint viewProjection = shader->Uniform("u_viewProjection");
    const GLint toLight = shader->Uniform("u_toLight");
    const GLint lightColor = shader->Uniform("u_lightColor");
    const GLint ambient = shader->Uniform("u_ambient");
    // The locations are read before this point because the shader is moved from here.
    return Program{std::move(*shader), viewProjection, toLight, lightColor, ambient};
}

std::unique_ptr<RenderPrograms> RenderPrograms::Build(std::string& error) {
    std::optional<Program> programs[4];
    const char* vertexSources[] = {shaders::kLitVertex, shaders::kLitVertex, shaders::kColorVertex,
                                   shaders::kColorVertex};
    for (int i = 0; i < 4; ++i) {
        // Odd entries are the textured ones, so i = 1 is lit with a texture and i = 2 is plain
        // colour without.
        programs[i] = Make(vertexSources[i], i % 2 == 1, error);
        if (!programs[i]) return nullptr;
    }
    return std::unique_ptr<RenderPrograms>(new RenderPrograms(std::move(*programs[0]), std::move(*programs[1]),
                                                              std::move(*programs[2]), std::move(*programs[3])));
}

void RenderPrograms::UseLit(const glm::mat4& viewProjection, const Lighting& lighting, bool unlit,
                            bool textured) const {
    const Program& p = textured ? litTextured_ : litPlain_;
    p.shader.Use();
    ShaderProgram::Set(p.viewProjection, viewProjection);
    const float length = glm::length(lighting.direction);
    // The shader gets the unit vector towards the light, so a direction of (0, -2, 0) becomes (0,
    // 1, 0). A zero direction is passed on as zero instead of being divided by its length.
    ShaderProgram::Set(p.toLight, length > 0.0f ? -lighting.direction / length : glm::vec3(0.0f));
    // Unlit uses the same program with the light set to black and the ambient to full white.
    ShaderProgram::Set(p.lightColor, unlit ? glm::vec3(0.0f) : lighting.color * lighting.intensity);
    ShaderProgram::Set(p.ambient, unlit ? glm::vec3(1.0f) : lighting.ambient);
}

void RenderPrograms::UseColor(const glm::mat4& viewProjection, bool textured) const {
    const Program& p = textured ? colorTextured_ : colorPlain_;
    p.shader.Use();
    ShaderProgram::Set(p.viewProjection, viewProjection);
}

}  // namespace engine
