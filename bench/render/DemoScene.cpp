// The demo and benchmark scene, with its textures made in code.
#include "DemoScene.h"

#include <glm/gtc/matrix_transform.hpp>
#include <cmath>
#include <cstdint>

namespace engine {
namespace {

// Draws a fixed scene of boxes, a doll, a tiled wall, a ribbon and a HUD, with no files needed.
// The constructor computes three textures pixel by pixel and the points of the ribbon. Draw then
// sets the camera, submits the world and after it the UI. Only the viewport and the time passed in
// change the picture, and the time only turns the loose cubes, so the number of submissions is the
// same every frame.
constexpr int kTile = 64;  // backdrop tile texture side, pixels

std::unique_ptr<Texture> MakeBrick() {
    std::vector<std::uint8_t> pixels(kTile * kTile * 4);
    for (int y = 0; y < kTile; ++y) {
        for (int x = 0; x < kTile; ++x) {
            const int row = y / 16;
            // Bricks are 32 x 16 pixels and every odd row shifts by half a brick. The 64-pixel
            // side holds two bricks across and four rows, so the pattern continues across tile
            // edges.
            const int shifted = (x + (row % 2) * 16) % 32;
            // The first two pixels of each brick, down and across, are the joint.
            const bool mortar = y % 16 < 2 || shifted < 2;
            // A repeatable speckle from 0 to 30 in steps of 3: x 1, y 1 gives 20 % 11 = 9, so 27.
            // The brightest blue is 205 + 15 = 220, so no channel overflows a byte.
            const int shade = ((x * 7 + y * 13) % 11) * 3;
            std::uint8_t* p = &pixels[(y * kTile + x) * 4];
            p[0] = static_cast<std::uint8_t>(mortar ? 200 : 150 + shade);
            p[1] = static_cast<std::uint8_t>(mortar ? 195 : 170 + shade);
            p[2] = static_cast<std::uint8_t>(mortar ? 190 : 205 + shade / 2);
            p[3] = 255;
        }
    }
    return Texture::Create(TextureFormat::Rgba8, kTile, kTile, pixels.data(), {true, true, false});
}

// White rounded rectangle with soft edges, tinted per use.
std::unique_ptr<Texture> MakeButton() {
    constexpr int w = 64, h = 32, r = 12;
    // The fill leaves colour and alpha at 255, and the loop rewrites alpha alone.
    std::vector<std::uint8_t> pixels(w * h * 4, 255);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // How far the pixel's centre lies outside the inner rectangle that joins the corner
            // centres, zero within it. Only in the corners are both cx and cy above zero, which is
            // what rounds them.
            const float cx = std::fmax(std::fmax(r - x - 0.5f, x + 0.5f - (w - r)), 0.0f);
            const float cy = std::fmax(std::fmax(r - y - 0.5f, y + 0.5f - (h - r)), 0.0f);
            // The signed distance to an outline of radius 11. Halfway down the left side, x 0
            // gives 11.5 - 11 = 0.5 and so alpha 127, while x 1 gives -0.5 and is fully opaque.
            const float edge = std::sqrt(cx * cx + cy * cy) - (r - 1.0f);
            const float alpha = std::fmin(std::fmax(1.0f - edge, 0.0f), 1.0f);
            pixels[(y * w + x) * 4 + 3] = static_cast<std::uint8_t>(alpha * 255.0f);
        }
    }
    return Texture::Create(TextureFormat::Rgba8, w, h, pixels.data());
}

// Eight 16 x 16 coverage shapes side by side: discs, rings, bars, a star-ish cross.
std::unique_ptr<Texture> MakeGlyphs() {
    constexpr int s = 16, count = 8;
    std::vector<std::uint8_t> coverage(s * count * s, 0);
    for (int g = 0; g < count; ++g) {
        for (int y = 0; y < s; ++y) {
            for (int x = 0; x < s; ++x) {
                // Measured from pixel centres, so the offsets run from -7.5 to 7.5 and the shapes
                // come out symmetric.
                const float dx = x + 0.5f - s / 2.0f, dy = y + 0.5f - s / 2.0f;
                const float d = std::sqrt(dx * dx + dy * dy);
                bool on = false;
                // Only four shapes exist: cells 4 to 7 repeat cells 0 to 3.
                switch (g % 4) {
                    case 0: on = d < 6.5f; break;
                    case 1: on = d < 6.5f && d > 3.5f; break;
                    // A T: a stem 4 pixels wide under a bar 10 pixels wide in the first four rows.
                    case 2: on = std::abs(dx) < 2.5f || (y < 4 && std::abs(dx) < 5.5f); break;
                    default: on = std::abs(dx) < 2.0f || std::abs(dy) < 2.0f; break;
                }
                // The cells share each row of the 128-pixel atlas, so a step down is s * count and
                // a step to the next glyph is s.
                coverage[y * s * count + g * s + x] = on ? 255 : 0;
            }
        }
    }
    return Texture::Create(TextureFormat::R8, s * count, s, coverage.data());
}

// The scale applies first, then the turn about Z in radians, then the move. Turning before an
// uneven scale would skew the shape.
glm::mat4 Place(const glm::vec3& position, const glm::vec3& scale, float angleZ = 0.0f) {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), position);
    if (angleZ != 0.0f) m = glm::rotate(m, angleZ, glm::vec3(0, 0, 1));
    return glm::scale(m, scale);
}

Material Lit(const glm::vec3& rgb) { return {glm::vec4(rgb, 1.0f), nullptr, false}; }

}  // namespace

DemoScene::DemoScene()
    : brick_(MakeBrick()),
      button_(MakeButton()),
      glyphs_(MakeGlyphs()),
      trail_({{{1, 1, 1}, 0.0f}, {{1, 0.85f, 0.2f}, 1.0f}}, {{0.9f, 0.0f}, {0.0f, 1.0f}}) {
    // Both ends are included, so there are 25 points for 24 segments.
    for (int i = 0; i <= 24; ++i) {
        const float t = static_cast<float>(i) / 24.0f;
        // A thrown arc: it starts at (-2.5, 2.2), passes (0.5, 3.575) halfway near its top and
        // ends at (3.5, 1.7).
        trajectory_.push_back({-2.5f + 6.0f * t, 2.2f + 6.0f * t - 6.5f * t * t, 0.8f});
    }
}

// The viewport height must be above zero, since the aspect ratio divides by it.
void DemoScene::Draw(Renderer& renderer, glm::ivec2 viewportPixels, float seconds) const {
    RenderView camera;
    camera.view = glm::lookAt(glm::vec3(0, 4, 14), glm::vec3(0, 3, 0), glm::vec3(0, 1, 0));
    camera.projection = PerspectiveProjection(
        60.0f, static_cast<float>(viewportPixels.x) / static_cast<float>(viewportPixels.y), 0.3f, 100.0f);
    renderer.BeginPass(camera);
    DrawWorld(renderer, seconds);
    DrawUi(renderer, viewportPixels);
}

void DemoScene::DrawWorld(Renderer& renderer, float seconds) const {
    // One box mesh serves all 90 boxes, each with its own matrix and material: 12 slabs, 32 in
    // towers, 15 in the pyramid, 15 in platforms and 16 loose.
    const Mesh& box = renderer.Primitive(PrimitiveShape::Box);
    const glm::vec3 palette[] = {{0.95f, 0.55f, 0.25f}, {0.3f, 0.7f, 0.95f}, {0.55f, 0.85f, 0.4f}, {0.95f, 0.8f, 0.3f}};
    // Ground strip: 12 slabs.
    for (int i = 0; i < 12; ++i)
        renderer.DrawMesh(box, Place({-5.5f + i, -0.3f, 0}, {0.98f, 0.6f, 2.0f}), Lit({0.45f, 0.4f, 0.5f}));
    // Four towers of 8.
    for (int t = 0; t < 4; ++t)
        for (int k = 0; k < 8; ++k)
            renderer.DrawMesh(box, Place({-3.6f + 2.4f * t, 0.4f + 0.8f * k, -1.0f}, glm::vec3(0.75f)),
                              Lit(palette[(t + k) % 4]));
    // A pyramid of 15.
    int placed = 0;
    // Each row has one box fewer and starts half a spacing, 0.31, further right, so it centres on
    // the row below: 5 + 4 + 3 + 2 + 1 = 15.
    for (int row = 0; row < 5; ++row)
        for (int k = 0; k < 5 - row; ++k, ++placed)
            renderer.DrawMesh(box, Place({1.2f + 0.62f * (k + 0.5f * row), 0.3f + 0.6f * row, 1.2f}, glm::vec3(0.58f)),
                              Lit(palette[placed % 4]));
    // Three floating platforms of 5.
    for (int p = 0; p < 3; ++p)
        for (int k = 0; k < 5; ++k)
            renderer.DrawMesh(box, Place({-3.0f + 2.5f * p + 0.5f * k, 5.6f + 0.8f * p, 0.5f}, {0.48f, 0.3f, 1.0f}),
                              Lit(palette[p]));
    // Sixteen loose cubes, spinning.
    for (int k = 0; k < 16; ++k)
        renderer.DrawMesh(box,
                          Place({-4.0f + 0.55f * k, 8.2f + 0.3f * std::sin(k * 1.3f), 1.5f}, glm::vec3(0.35f),
                                seconds * 1.5f + k),
                          Lit(palette[k % 4]));

    // The doll: sphere head, capsule body and limbs.
    const Mesh& capsule = renderer.Primitive(PrimitiveShape::Capsule);
    const Material skin = Lit({1.0f, 0.8f, 0.65f});
    const Material shirt = Lit({0.9f, 0.25f, 0.3f});
    // The doll's parts are all placed relative to this point, so moving it moves the whole doll.
    const glm::vec3 hip{-2.6f, 2.0f, 1.6f};
    renderer.DrawMesh(renderer.Primitive(PrimitiveShape::Sphere), Place(hip + glm::vec3(0, 1.25f, 0), glm::vec3(0.55f)), skin);
    renderer.DrawMesh(capsule, Place(hip + glm::vec3(0, 0.55f, 0), {0.5f, 0.45f, 0.4f}), shirt);
    for (const float side : {-1.0f, 1.0f}) {
        // The sign of the angle follows the side, so the arms mirror each other, with their lower
        // ends swung away from the body.
        renderer.DrawMesh(capsule, Place(hip + glm::vec3(side * 0.42f, 0.55f, 0), {0.18f, 0.35f, 0.18f}, side * 0.6f), skin);
        renderer.DrawMesh(capsule, Place(hip + glm::vec3(side * 0.15f, -0.45f, 0), {0.2f, 0.45f, 0.2f}), Lit({0.25f, 0.3f, 0.6f}));
    }

    // The backdrop wall: 5 x 8 tiles.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 5; ++x)
            renderer.DrawSprite({brick_.get(), Place({-5.6f + 2.8f * x, -7.6f + 2.8f * y, -4.0f}, glm::vec3(2.8f)),
                                 {0.85f, 0.9f, 1.0f, 1.0f}, {0, 0, 1, 1}, -10});

    RibbonDraw ribbon;
    ribbon.points = trajectory_;
    ribbon.startWidth = 0.3f;
    ribbon.endWidth = 0.05f;
    // Points at the scene's own gradient, which outlives this draw call.
    ribbon.gradient = &trail_;
    ribbon.capVertices = 4;
    renderer.DrawRibbon(ribbon);
}

// Positions are in pixels and count from w and h where an item belongs to the far edge, so it
// keeps its margin at any viewport size.
void DemoScene::DrawUi(Renderer& renderer, glm::ivec2 viewport) const {
    const float w = static_cast<float>(viewport.x), h = static_cast<float>(viewport.y);
    renderer.DrawUiQuad({{0, h - 110}, {w, 110}, nullptr, {0.1f, 0.1f, 0.2f, 0.55f}, {0, 0, 1, 1}, 1.0f});
    // Stars and a level label from the glyph atlas.
    for (int i = 0; i < 3; ++i) {
        // The u range 0 to 0.125 is the first of the eight atlas cells, the disc.
        UiQuad star{{24.0f + 56.0f * i, h - 80}, {48, 48}, glyphs_.get(), {1, 0.85f, 0.1f, 1}, {0, 0, 0.125f, 1}, 1};
        renderer.DrawUiQuad(star);
    }
    for (int i = 0; i < 11; ++i) {
        // Eleven characters run over eight cells, so the last three start again at cell 0.
        // Character 9 uses cell 1, u 0.125 to 0.25.
        const float u = static_cast<float>(i % 8) / 8.0f;
        renderer.DrawUiQuad({{w - 380.0f + 24.0f * i, h - 68}, {22, 22}, glyphs_.get(), {1, 1, 1, 1}, {u, 0, u + 0.125f, 1}, 1});
    }
    // Progress bar and its fill.
    renderer.DrawUiQuad({{40, h - 150}, {w - 80, 24}, button_.get(), {0.2f, 0.2f, 0.25f, 0.8f}, {0, 0, 1, 1}, 1.0f});
    // The same rectangle as the bar before it, so only the tint and the final 0.6 set the fill
    // apart.
    renderer.DrawUiQuad({{40, h - 150}, {w - 80, 24}, button_.get(), {0.35f, 0.9f, 0.45f, 1}, {0, 0, 1, 1}, 0.6f});
    // Buttons.
    renderer.DrawUiQuad({{w - 100, h - 95}, {80, 80}, button_.get(), {0.95f, 0.95f, 1, 1}, {0, 0, 1, 1}, 1.0f});
    renderer.DrawUiQuad({{40, 40}, {250, 110}, button_.get(), {0.3f, 0.6f, 1.0f, 1}, {0, 0, 1, 1}, 1.0f});
    // The 290 is the button's width of 250 plus a margin of 40, mirroring the left one. The two
    // stay apart as long as the viewport is wider than 580 pixels.
    renderer.DrawUiQuad({{w - 290, 40}, {250, 110}, button_.get(), {1.0f, 0.5f, 0.3f, 1}, {0, 0, 1, 1}, 1.0f});
}

}  // namespace engine
