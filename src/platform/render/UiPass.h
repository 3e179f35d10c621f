// Screen-space quads in submission order over the world, batched while they share a texture.
#pragma once

#include "platform/render/ColorGeometry.h"
#include "platform/render/ColorStream.h"
#include "platform/render/DrawCommand.h"
#include "platform/render/FrameStats.h"
#include "platform/render/RenderPrograms.h"
#include "platform/render/UiQuad.h"

#include <glm/vec2.hpp>
#include <vector>

namespace engine {

class UiPass {
public:
    explicit UiPass(const RenderPrograms& programs);

    void Add(const UiQuad& quad);
    // Draws over the bound framebuffer with pixel coordinates from its bottom-left, then empties.
    void Flush(glm::ivec2 viewportPixels, FrameStats& stats);
    void Clear();

private:
    const RenderPrograms& programs_;
    ColorGeometry geometry_;
    std::vector<DrawCommand> commands_;
    ColorStream stream_;
};

}  // namespace engine
