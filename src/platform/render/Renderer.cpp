// Frame sequencing, primitive meshes and read-back.
#include "platform/render/Renderer.h"

#include "platform/render/PrimitiveMeshes.h"

#include <cstring>

namespace engine {

// Collects draws into a world pass and a UI pass and hands them to GL when a pass is flushed.
// BeginFrame resets both, BeginPass flushes the world collected so far before taking a new camera,
// and EndFrame flushes the last world pass and then the UI, which puts the UI on top. Draw calls
// therefore belong between BeginFrame and EndFrame. ReadPixels relies on the viewport size kept by
// the latest BeginFrame.
std::unique_ptr<Renderer> Renderer::Create(std::string& error) {
    std::unique_ptr<RenderPrograms> programs = RenderPrograms::Build(error);
    if (!programs) return nullptr;
    return std::unique_ptr<Renderer>(new Renderer(std::move(programs)));
}

Renderer::Renderer(std::unique_ptr<RenderPrograms> programs)
    : programs_(std::move(programs)),
      primitives_{std::make_unique<Mesh>(MakeBox()), std::make_unique<Mesh>(MakeSphere()),
                  std::make_unique<Mesh>(MakeCapsule()), std::make_unique<Mesh>(MakeCylinder()),
                  std::make_unique<Mesh>(MakeQuad())},
      world_(*programs_),
      ui_(*programs_) {}

Renderer::~Renderer() = default;

void Renderer::BeginFrame(glm::ivec2 viewportPixels, const glm::vec4& clearColor) {
    viewport_ = viewportPixels;
    stats_ = {};
    world_.Begin(RenderView{});
    ui_.Clear();
    glViewport(0, 0, viewportPixels.x, viewportPixels.y);
    glActiveTexture(GL_TEXTURE0);
    // glClear obeys the depth mask, so depth writes must be on or the old depth values would
    // survive.
    glDepthMask(GL_TRUE);
    glClearColor(clearColor.r, clearColor.g, clearColor.b, clearColor.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void Renderer::BeginPass(const RenderView& camera) {
    // The pass being closed is lit by the lighting set at this moment, not by what was set when
    // its draws were added.
    world_.Flush(lighting_, stats_);
    world_.Begin(camera);
}

void Renderer::DrawMesh(const Mesh& mesh, const glm::mat4& model, const Material& material) {
    world_.AddMesh(mesh, model, material);
}

void Renderer::DrawSprite(const SpriteDraw& sprite) { world_.AddSprite(sprite); }

void Renderer::DrawRibbon(const RibbonDraw& ribbon) { world_.AddRibbon(ribbon); }

void Renderer::DrawDebugLine(const glm::vec3& from, const glm::vec3& to, const glm::vec4& color) {
    world_.AddDebugLine(from, to, color);
}

void Renderer::DrawUiQuad(const UiQuad& quad) { ui_.Add(quad); }

void Renderer::EndFrame() {
    world_.Flush(lighting_, stats_);
    ui_.Flush(viewport_, stats_);
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    // Copied only once the frame is complete, so LastFrameStats never shows a half-counted frame.
    lastStats_ = stats_;
}

const Texture* Renderer::LoadTexture(const std::string& path, std::string& error, TextureSampling sampling) {
    return textures_.Load(path, error, sampling);
}

PixelImage Renderer::ReadPixels() const {
    PixelImage image{viewport_.x, viewport_.y, 4, std::vector<std::uint8_t>(static_cast<size_t>(viewport_.x) * viewport_.y * 4)};
    std::vector<std::uint8_t> bottomUp(image.pixels.size());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, viewport_.x, viewport_.y, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    const size_t row = static_cast<size_t>(viewport_.x) * 4;
    // GL returns the bottom row first, so rows are copied in reverse: with a height of 3, row 0
    // comes from 2 and row 2 from 0.
    for (int y = 0; y < viewport_.y; ++y)
        std::memcpy(&image.pixels[row * y], &bottomUp[row * (viewport_.y - 1 - y)], row);
    for (size_t i = 3; i < image.pixels.size(); i += 4) image.pixels[i] = 255;
    return image;
}

bool Renderer::SaveScreenshot(const std::string& path, std::string& error) const {
    return ReadPixels().SavePng(path, error);
}

}  // namespace engine
