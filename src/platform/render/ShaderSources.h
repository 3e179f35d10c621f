// GLSL sources of the renderer's programs, in the subset shared by GLSL 3.30 and GLSL ES 3.00.
#pragma once

namespace engine::shaders {

// Instanced meshes, lit per vertex by one directional light and ambient (exact on flat faces).
extern const char* const kLitVertex;
// Vertex-coloured geometry: sprites, ribbons, UI and debug lines.
extern const char* const kColorVertex;
// Shared by both: the vertex colour, times the texture when TEXTURED is defined.
extern const char* const kFragment;

}  // namespace engine::shaders
