// A stage-like test scene: lit boxes, a small doll, a tiled backdrop wall, a trajectory ribbon and UI.
#pragma once

#include "platform/render/Gradient.h"
#include "platform/render/Renderer.h"

#include <memory>
#include <vector>

namespace engine {

class DemoScene {
public:
    DemoScene();

    // Submits one frame's draws (between BeginFrame and EndFrame); `seconds` animates the loose cubes.
    void Draw(Renderer& renderer, glm::ivec2 viewportPixels, float seconds) const;

private:
    void DrawWorld(Renderer& renderer, float seconds) const;
    void DrawUi(Renderer& renderer, glm::ivec2 viewportPixels) const;

    std::unique_ptr<Texture> brick_;
    std::unique_ptr<Texture> button_;
    std::unique_ptr<Texture> glyphs_;  // one-channel atlas of 8 shapes
    Gradient trail_;
    std::vector<glm::vec3> trajectory_;
};

}  // namespace engine
