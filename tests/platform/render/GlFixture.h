// A hidden window and renderer shared by the pixel tests; they skip when no GL context can be made.
#pragma once

#include "platform/render/Renderer.h"
#include "platform/render/Window.h"

#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include <string>

namespace engine {

class GlTest : public ::testing::Test {
protected:
    static constexpr int kSize = 96;  // window side, points
    static constexpr glm::vec4 kClear{0.0f, 0.0f, 0.0f, 1.0f};

    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;

    // RenderView at (0, 0, 5) looking down -z, 60 degrees vertical field of view.
    static RenderView FrontCamera();
    // Draws one frame (BeginFrame, a pass with FrontCamera, `draw`, EndFrame), checks it made no GL
    // error and reads it back.
    PixelImage Frame(const std::function<void(Renderer&)>& draw, const glm::vec4& clear = kClear) const;
    // The pixel at x, y counted from the bottom-left corner.
    static glm::ivec4 At(const PixelImage& image, int x, int y);
    glm::ivec2 Size() const { return window_->DrawableSize(); }

    static Renderer& Render() { return *renderer_; }

private:
    static std::unique_ptr<Window> window_;
    static std::unique_ptr<Renderer> renderer_;
    static std::string skipReason_;
};

// Matches a pixel against 0..255 channels within `tolerance`.
::testing::AssertionResult ColorNear(const glm::ivec4& actual, const glm::ivec4& expected, int tolerance = 3);

}  // namespace engine
