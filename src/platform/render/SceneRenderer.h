// Draws the loaded scenes each frame: for every camera the renderers it sees (telling their objects
// first), the debug lines, then every canvas's images and texts on top.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/core/EngineSystem.h"
#include "platform/render/Renderer.h"
#include "platform/text/FontLibrary.h"
#include "platform/text/GlyphAtlas.h"
#include "platform/ui/UiLayout.h"

namespace engine {

class Camera;
class GameObject;
struct ImagePixels;

class SceneRenderer : public EngineSystem {
public:
    explicit SceneRenderer(Renderer& renderer);
    ~SceneRenderer() override;

    void Render() override;
    // Draws one frame now (the harness's screenshot in headless runs).
    void DrawFrame();
    bool drawEveryFrame = true;

private:
    void DrawWorld(const Camera& camera);
    void DrawUi();
    void DrawUiObject(GameObject& go, const ScreenRect& clip);
    // An image's quad, in nine slices when it has a border (pixels on screen, texels of its sprite).
    void DrawImageQuad(const UiQuad& quad, float borderPixels, float borderTexels);
    const Texture* TextureOf(const std::string& assetPath);
    const Texture* AtlasTexture(int page);
    // The texture of run-time pixels, uploaded again when they change.
    const Texture* PixelsTexture(const std::shared_ptr<const ImagePixels>& pixels);

    Renderer& renderer_;
    FontLibrary fonts_;
    GlyphAtlas atlas_;
    std::map<int, std::unique_ptr<Texture>> atlasTextures_;
    std::map<std::string, const Texture*> textures_;
    struct PixelsEntry {
        std::weak_ptr<const ImagePixels> source;
        std::unique_ptr<Texture> texture;
        uint64_t version = 0;
    };
    std::map<const ImagePixels*, PixelsEntry> pixelTextures_;
};

}  // namespace engine
