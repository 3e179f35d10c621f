// GLSL sources; the #version line and variant defines are added when compiling.
#include "platform/render/ShaderSources.h"

namespace engine::shaders {

// Three GLSL bodies that pair up as programs: either vertex stage hands v_uv and v_color to the
// one fragment stage, so those names and types must match in all three. The lit stage takes its
// model matrix as four vec4 columns and a separate normal matrix as three vec3 columns. It folds
// the light into the colour and passes alpha through unlit. u_toLight is not normalised here, so
// it must arrive at unit length.
const char* const kLitVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_model0;
layout(location = 4) in vec4 a_model1;
layout(location = 5) in vec4 a_model2;
layout(location = 6) in vec4 a_model3;
layout(location = 7) in vec3 a_normal0;
layout(location = 8) in vec3 a_normal1;
layout(location = 9) in vec3 a_normal2;
layout(location = 10) in vec4 a_color;
uniform mat4 u_viewProjection;
uniform vec3 u_toLight;
uniform vec3 u_lightColor;
uniform vec3 u_ambient;
out vec2 v_uv;
out vec4 v_color;
void main() {
    mat4 model = mat4(a_model0, a_model1, a_model2, a_model3);
    vec3 normal = normalize(mat3(a_normal0, a_normal1, a_normal2) * a_normal);
    float diffuse = max(dot(normal, u_toLight), 0.0);
    v_color = vec4(a_color.rgb * (u_ambient + u_lightColor * diffuse), a_color.a);
    v_uv = a_uv;
    gl_Position = u_viewProjection * (model * vec4(a_position, 1.0));
}
)";

// No model matrix here: positions must already be in the space u_viewProjection maps from, world
// units in WorldPass and pixels in UiPass.
const char* const kColorVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform mat4 u_viewProjection;
out vec2 v_uv;
out vec4 v_color;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    gl_Position = u_viewProjection * vec4(a_position, 1.0);
}
)";

// Without TEXTURED the sampler is not declared, so that variant has no u_texture to set.
const char* const kFragment = R"(
in vec2 v_uv;
in vec4 v_color;
#ifdef TEXTURED
uniform sampler2D u_texture;
#endif
layout(location = 0) out vec4 o_color;
void main() {
#ifdef TEXTURED
    o_color = v_color * texture(u_texture, v_uv);
#else
    o_color = v_color;
#endif
}
)";

}  // namespace engine::shaders
