// Building and drawing UI quads.
#include "platform/render/UiPass.h"

#include <array>
#include <cmath>

#include <glm/common.hpp>
#include <glm/trigonometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace engine {

// Gathers screen quads into one CPU vertex and index list and draws them in a single flush. Add
// shrinks a quad by its fill, cuts it to the clip rectangle, rotates what is left and appends a
// six-index command. Flush uploads once, replays the commands in order and empties the lists; with
// depth testing off, later quads cover earlier ones.
UiPass::UiPass(const RenderPrograms& programs) : programs_(programs) {}

void UiPass::Add(const UiQuad& quad) {
    const float fill = glm::clamp(quad.fillAmount, 0.0f, 1.0f);
    glm::vec2 size{quad.size.x * fill, quad.size.y};
    // Leaving here on an empty size also keeps the divisions by size below away from zero.
    if (size.x <= 0.0f || size.y <= 0.0f) return;
    glm::vec4 uv = quad.uvRect;
    // Crops the image instead of squeezing it: a fill of 0.25 on u 0..1 shows u 0..0.25.
    uv.z = uv.x + (uv.z - uv.x) * fill;
    // Cut to the clip rectangle, the texture coordinates cut alike.
    const glm::vec2 lo = glm::max(quad.position, glm::vec2(quad.clip.x, quad.clip.y));
    const glm::vec2 hi = glm::min(quad.position + size, glm::vec2(quad.clip.z, quad.clip.w));
    if (hi.x <= lo.x || hi.y <= lo.y) return;
    // The visible share of the quad: 100 wide at x 0 with a clip from 25 to 75 gives 0.25 and
    // 0.75, so u 0..1 becomes 0.25..0.75.
    const glm::vec2 t0 = (lo - quad.position) / size, t1 = (hi - quad.position) / size;
    uv = {uv.x + (uv.z - uv.x) * t0.x, uv.y + (uv.w - uv.y) * t0.y, uv.x + (uv.z - uv.x) * t1.x, uv.y + (uv.w - uv.y) * t1.y};
    const glm::vec2 p = lo;
    size = hi - lo;
    DrawCommand command;
    command.texture = quad.texture != nullptr ? quad.texture->Name() : 0;  // 0: untextured
    command.first = static_cast<std::uint32_t>(geometry_.indices.size());
    command.count = 6;
    std::array<glm::vec2, 4> corners{p, glm::vec2(p.x + size.x, p.y), p + size, glm::vec2(p.x, p.y + size.y)};
    // The clip above was applied to the upright quad; only now do the corners turn.
    if (quad.rotation != 0.0f) {
        const float r = glm::radians(quad.rotation), c = std::cos(r), s = std::sin(r);
        for (glm::vec2& v : corners) {
            const glm::vec2 d = v - quad.pivot;
            v = quad.pivot + glm::vec2(c * d.x - s * d.y, s * d.x + c * d.y);
        }
    }
    geometry_.AddQuad({glm::vec3(corners[0], 0.0f), glm::vec3(corners[1], 0.0f), glm::vec3(corners[2], 0.0f),
                       glm::vec3(corners[3], 0.0f)},
                      uv, quad.tint);
    AppendCommand(commands_, command);
}

void UiPass::Flush(glm::ivec2 viewportPixels, FrameStats& stats) {
    if (!commands_.empty()) {
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        // Alpha has its own factors: drawing 0.5 over an opaque target keeps it at 1 (0.5 + 0.5),
        // where the colour factors would leave 0.75.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // One unit is one pixel with y up, so quad positions need no conversion.
        const glm::mat4 pixels = glm::ortho(0.0f, static_cast<float>(viewportPixels.x), 0.0f,
                                            static_cast<float>(viewportPixels.y), -1.0f, 1.0f);
        stream_.Upload(geometry_.vertices, geometry_.indices);
        for (const DrawCommand& command : commands_) {
            programs_.UseColor(pixels, command.texture != 0);
            if (command.texture != 0) glBindTexture(GL_TEXTURE_2D, command.texture);
            stream_.Draw(GL_TRIANGLES, command.first, command.count);
            ++stats.drawCalls;
            stats.triangles += command.count / 3;
        }
    }
    Clear();
}

void UiPass::Clear() {
    geometry_.Clear();
    commands_.clear();
}

}  // namespace engine
