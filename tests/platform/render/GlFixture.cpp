// The shared window and renderer of the pixel tests.
#include "GlFixture.h"

#include <glm/gtc/matrix_transform.hpp>
#include <cstdlib>

namespace engine {

// Opens one hidden window and one renderer per test suite, holds them in static members, and draws
// and reads back single frames for the tests. Suite setup either fills the statics or records why
// it could not; the setup before each test then turns a missing window into a skip and a missing
// renderer into a failure. Frame uses the renderer without a check of its own, so it relies on
// that setup having passed.
std::unique_ptr<Window> GlTest::window_;
std::unique_ptr<Renderer> GlTest::renderer_;
std::string GlTest::skipReason_;

void GlTest::SetUpTestSuite() {
    WindowOptions options;
    options.title = "fd_render_tests";
    options.width = kSize;
    options.height = kSize;
    options.resizable = false;
    options.vsync = false;
    options.hidden = true;
    std::string error;
    window_ = Window::Create(options, error);
    if (!window_) {
        skipReason_ = "no GL context can be made here: " + error;
        return;
    }
    renderer_ = Renderer::Create(error);
    // The window stays set here, which is how SetUp tells a broken renderer from a machine without
    // GL.
    if (!renderer_) skipReason_ = "renderer failed: " + error;
}

void GlTest::TearDownTestSuite() {
    // The renderer goes first, because deleting GL objects needs a context that is still alive.
    renderer_.reset();
    window_.reset();
}

void GlTest::SetUp() {
    if (!window_) GTEST_SKIP() << skipReason_;
    // A context that exists but cannot build the shaders is a real failure.
    ASSERT_NE(renderer_, nullptr) << skipReason_;
}

RenderView GlTest::FrontCamera() {
    RenderView camera;
    camera.view = glm::lookAt(glm::vec3(0, 0, 5), glm::vec3(0, 0, 0), glm::vec3(0, 1, 0));
    camera.projection = PerspectiveProjection(60.0f, 1.0f, 0.1f, 100.0f);
    return camera;
}

PixelImage GlTest::Frame(const std::function<void(Renderer&)>& draw, const glm::vec4& clear) const {
    renderer_->BeginFrame(Size(), clear);
    renderer_->BeginPass(FrontCamera());
    draw(*renderer_);
    renderer_->EndFrame();
    // Read back before the error check, so an error raised by the read counts as well.
    PixelImage image = renderer_->ReadPixels();
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << "the frame made a GL error";
    return image;
}

glm::ivec4 GlTest::At(const PixelImage& image, int x, int y) {
    // Rows are stored top first, so y = 0 becomes row height - 1: row 95 of a 96-pixel image.
    const std::uint8_t* p = image.Pixel(x, image.height - 1 - y);
    return {p[0], p[1], p[2], p[3]};
}

::testing::AssertionResult ColorNear(const glm::ivec4& actual, const glm::ivec4& expected, int tolerance) {
    for (int i = 0; i < 4; ++i) {
        if (std::abs(actual[i] - expected[i]) > tolerance) {
            return ::testing::AssertionFailure() << "pixel (" << actual.r << ", " << actual.g << ", " << actual.b
                                                 << ", " << actual.a << ") expected (" << expected.r << ", "
                                                 << expected.g << ", " << expected.b << ", " << expected.a << ")";
        }
    }
    return ::testing::AssertionSuccess();
}

}  // namespace engine
