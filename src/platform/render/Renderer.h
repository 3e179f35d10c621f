// Draws frames: world passes (one per camera), then the UI on top.
#pragma once

#include "platform/render/RenderView.h"
#include "platform/render/FrameStats.h"
#include "platform/render/PixelImage.h"
#include "platform/render/Lighting.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderPrograms.h"
#include "platform/render/RibbonBuilder.h"
#include "platform/render/SpriteDraw.h"
#include "platform/render/TextureCache.h"
#include "platform/render/UiPass.h"
#include "platform/render/UiQuad.h"
#include "platform/render/WorldPass.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <array>
#include <memory>
#include <string>

namespace engine {

// The built-in meshes at their default sizes (see PrimitiveMeshes.h).
enum class PrimitiveShape { Box, Sphere, Capsule, Cylinder, Quad };

// World passes hold meshes, sprites, ribbons and debug lines; the UI is drawn over them.
// Needs the window's GL context current; destroy it before the window.
class Renderer {
public:
    // Null, with a message in `error`, when the GL programs cannot be built.
    static std::unique_ptr<Renderer> Create(std::string& error);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Clears the frame; world draws before the first BeginPass use an identity camera.
    void BeginFrame(glm::ivec2 viewportPixels, const glm::vec4& clearColor);
    // Draws the pass collected so far and starts one for `camera`.
    void BeginPass(const RenderView& camera);
    // Used by passes drawn from now on.
    void SetLighting(const Lighting& lighting) { lighting_ = lighting; }

    void DrawMesh(const Mesh& mesh, const glm::mat4& model, const Material& material);
    void DrawSprite(const SpriteDraw& sprite);
    // The points are read during the call.
    void DrawRibbon(const RibbonDraw& ribbon);
    // Drawn over the pass's world, not hidden by depth.
    void DrawDebugLine(const glm::vec3& from, const glm::vec3& to, const glm::vec4& color);
    // Drawn over everything, in submission order.
    void DrawUiQuad(const UiQuad& quad);
    // Draws what is left; the frame is then ready to read back or swap.
    void EndFrame();

    const FrameStats& LastFrameStats() const { return lastStats_; }
    const Mesh& Primitive(PrimitiveShape shape) const { return *primitives_[static_cast<size_t>(shape)]; }
    // Cached by path (the first load's sampling stays); null, with `error` filled, when unreadable.
    const Texture* LoadTexture(const std::string& path, std::string& error, TextureSampling sampling = {});

    // The frame drawn so far (call after EndFrame, before swapping), top row first, RGBA8, alpha 255.
    PixelImage ReadPixels() const;
    bool SaveScreenshot(const std::string& path, std::string& error) const;

private:
    explicit Renderer(std::unique_ptr<RenderPrograms> programs);

    std::unique_ptr<RenderPrograms> programs_;
    std::array<std::unique_ptr<Mesh>, 5> primitives_;
    TextureCache textures_;
    WorldPass world_;
    UiPass ui_;
    Lighting lighting_;
    glm::ivec2 viewport_{0, 0};  // pixels
    FrameStats stats_;
    FrameStats lastStats_;
};

}  // namespace engine
