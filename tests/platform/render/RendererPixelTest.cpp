// Frames drawn by the renderer, checked pixel by pixel.
#include "GlFixture.h"

#include "platform/render/Gradient.h"

#include <glm/gtc/matrix_transform.hpp>
#include <stb_image.h>
#include <array>
#include <cmath>
#include <cstdio>
#include <vector>

namespace engine {
namespace {

// Draws small scenes with the suite's shared renderer and compares chosen pixels, draw calls or
// triangle counts with values worked out by hand. Most tests pass a drawing callback to Frame,
// which supplies the camera and the readback, and then look up pixels with At; the two-camera test
// drives the passes itself. Lighting is renderer state that outlasts a frame, so the tests that
// change it put the default back at the end.
constexpr glm::ivec4 kRed{255, 0, 0, 255};
constexpr glm::ivec4 kGreen{0, 255, 0, 255};
constexpr glm::ivec4 kBlue{0, 0, 255, 255};
constexpr glm::ivec4 kWhite{255, 255, 255, 255};
constexpr glm::ivec4 kBlack{0, 0, 0, 255};
constexpr glm::ivec4 kNavy{0, 0, 128, 255};  // the clear colour some tests use
// Written as 128 / 255 so that the clear value lands on the same byte as kNavy.
constexpr glm::vec4 kNavyClear{0.0f, 0.0f, 128.0f / 255.0f, 1.0f};

// Scales about the mesh's own origin and then moves it, so the position is not scaled.
glm::mat4 Place(const glm::vec3& position, const glm::vec3& scale = glm::vec3(1.0f)) {
    return glm::scale(glm::translate(glm::mat4(1.0f), position), scale);
}

// Without texture and lighting the drawn pixel is the colour itself, whatever light another test
// has set.
Material Unlit(const glm::vec4& color) { return {color, nullptr, true}; }

// Texels run row by row from the top left. There must be width * height of them, because
// Texture::Create gets a bare pointer and no length.
std::unique_ptr<Texture> Rgba(int width, int height, const std::vector<glm::ivec4>& texels) {
    std::vector<std::uint8_t> bytes;
    for (const glm::ivec4& t : texels)
        bytes.insert(bytes.end(), {static_cast<std::uint8_t>(t.r), static_cast<std::uint8_t>(t.g),
                                   static_cast<std::uint8_t>(t.b), static_cast<std::uint8_t>(t.a)});
    return Texture::Create(TextureFormat::Rgba8, width, height, bytes.data(), {false, false, false});
}

// Covers the given size from the bottom-left corner, which some tests make smaller than the
// window. The quad holds a raw pointer, so the texture must outlive the frame that draws it.
UiQuad FullScreen(const Texture* texture, glm::ivec2 size) {
    UiQuad quad;
    quad.size = size;
    quad.texture = texture;
    return quad;
}

using RendererPixelTest = GlTest;

TEST_F(RendererPixelTest, UnlitBoxShowsItsColourOverTheClearColour) {
    const PixelImage frame = Frame([](Renderer& r) { r.DrawMesh(r.Primitive(PrimitiveShape::Box), Place({0, 0, 0}), Unlit({1, 0, 0, 1})); },
                              kNavyClear);
    const glm::ivec2 size = Size();
    EXPECT_TRUE(ColorNear(At(frame, size.x / 2, size.y / 2), kRed));
    // The front face is 4.5 from the eye and reaches 0.5 / (4.5 * tan 30) = 0.19 of the way to the
    // edge, about 9 of 48 pixels, so the corners keep the clear colour.
    EXPECT_TRUE(ColorNear(At(frame, 0, 0), kNavy));
    EXPECT_TRUE(ColorNear(At(frame, size.x - 1, size.y - 1), kNavy));
}

TEST_F(RendererPixelTest, LitFaceBrightnessFollowsTheLightDirection) {
    // The direction is the way the light travels, so (0, 0, -1) hits the face head on. For (0, -1,
    // -1) the cosine is 0.707: 0.2 + 0.8 * 0.707 = 0.766, or grey 195. Light from behind or along
    // the face leaves the ambient 0.2 * 255 = 51.
    struct Case {
        glm::vec3 direction;
        int expected;  // grey level of the face looking at the camera
    };
    // White face, ambient 0.2, light 0.8: full light gives 1, none gives 0.2.
    const Case cases[] = {{{0, 0, -1}, 255}, {{0, 0, 1}, 51}, {{0, -1, -1}, 195}, {{1, 0, 0}, 51}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        Render().SetLighting({c.direction, {1, 1, 1}, 0.8f, {0.2f, 0.2f, 0.2f}});
        const PixelImage frame = Frame([](Renderer& r) { r.DrawMesh(r.Primitive(PrimitiveShape::Box), Place({0, 0, 0}), {}); });
        EXPECT_TRUE(ColorNear(At(frame, Size().x / 2, Size().y / 2), {c.expected, c.expected, c.expected, 255}));
    }
    Render().SetLighting({});
}

TEST_F(RendererPixelTest, MirroredAndStretchedModelsKeepTheirFrontFacesAndNormals) {
    Render().SetLighting({{0, 0, -1}, {1, 1, 1}, 0.8f, {0.2f, 0.2f, 0.2f}});
    // The first and last scales have a negative determinant, which reverses the winding on screen;
    // the middle one only stretches. In all three the visible face still looks straight at the
    // light, so it must come out at 0.2 + 0.8 = 1, white.
    for (const glm::vec3 scale : {glm::vec3(-1, 1, 1), glm::vec3(3, 0.5f, 1), glm::vec3(1, 1, -2)}) {
        SCOPED_TRACE(scale.x);
        const PixelImage frame =
            Frame([&](Renderer& r) { r.DrawMesh(r.Primitive(PrimitiveShape::Box), Place({0, 0, 0}, scale), {}); });
        EXPECT_TRUE(ColorNear(At(frame, Size().x / 2, Size().y / 2), kWhite));
    }
    Render().SetLighting({});
}

TEST_F(RendererPixelTest, StretchedSurfacesAreLitByTheirTrueNormal) {
    // A quad turned 45 degrees about y, then stretched 3x along x: its surface now faces
    // (0.32, 0, 0.95), so light from the camera lights it at 0.95, not at the 0.32 a
    // normal carried by the plain model matrix would give.
    Render().SetLighting({{0, 0, -1}, {1, 1, 1}, 0.8f, {0.2f, 0.2f, 0.2f}});
    // The scale stands on the left so that it acts after the turn. The other way round it would
    // stretch the quad within its own plane and leave the normal at 45 degrees.
    const glm::mat4 model =
        glm::scale(glm::mat4(1.0f), glm::vec3(3, 1, 1)) * glm::rotate(glm::mat4(1.0f), glm::radians(45.0f), glm::vec3(0, 1, 0));
    const PixelImage frame = Frame([&](Renderer& r) { r.DrawMesh(r.Primitive(PrimitiveShape::Quad), model, {}); });
    // 3 / sqrt(10) is 0.949, so the grey is (0.2 + 0.759) * 255, rounded to 245; a normal carried
    // by the model matrix would give around 115.
    const int expected = static_cast<int>((0.2f + 0.8f * 3.0f / std::sqrt(10.0f)) * 255.0f + 0.5f);
    EXPECT_TRUE(ColorNear(At(frame, Size().x / 2, Size().y / 2), {expected, expected, expected, 255}));
    Render().SetLighting({});
}

TEST_F(RendererPixelTest, OpaqueMeshesBatchByShapeAndTexture) {
    const auto texture = Rgba(1, 1, {kWhite});
    const glm::vec4 colors[] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0.2f, 0.4f, 1, 1}};
    struct Case {
        bool addSphere;
        bool texturedHalf;
        int drawCalls;
    };
    // The three colours must not split a batch. Textured and plain boxes are submitted in turn, so
    // reaching 2 calls means grouping them across the submission order.
    for (const Case& c : {Case{false, false, 1}, Case{true, false, 2}, Case{false, true, 2}}) {
        Frame([&](Renderer& r) {
            for (int i = 0; i < 100; ++i) {
                Material material{colors[i % 3], c.texturedHalf && i % 2 == 0 ? texture.get() : nullptr, false};
                // A 10 x 10 grid, where i / 10 is an integer division on purpose: box 37 is column
                // 7, row 3, at (0.8, -0.8).
                r.DrawMesh(r.Primitive(PrimitiveShape::Box),
                           Place({(i % 10) * 0.4f - 2.0f, (i / 10) * 0.4f - 2.0f, 0}, glm::vec3(0.3f)), material);
            }
            if (c.addSphere) r.DrawMesh(r.Primitive(PrimitiveShape::Sphere), Place({0, 0, 1}), {});
        });
        EXPECT_EQ(Render().LastFrameStats().drawCalls, c.drawCalls);
        // A box has 12 triangles, so 100 of them make 1200. The sphere case is left out because
        // its count depends on how finely the sphere is divided.
        if (!c.addSphere) {
            EXPECT_EQ(Render().LastFrameStats().triangles, 1200);
        }
    }
}

TEST_F(RendererPixelTest, TransparentMeshesBlendOverOpaqueOnesFarthestFirst) {
    // Submitted nearest first: the renderer must still draw the opaque box, then far to near.
    const PixelImage frame = Frame([](Renderer& r) {
        const Mesh& quad = r.Primitive(PrimitiveShape::Quad);
        // The order shows in the result: blending blue over green instead would end at (64, 64,
        // 128).
        r.DrawMesh(quad, Place({0, 0, 1.0f}), Unlit({0, 1, 0, 0.5f}));
        r.DrawMesh(quad, Place({0, 0, 0.5f}), Unlit({0, 0, 1, 0.5f}));
        r.DrawMesh(r.Primitive(PrimitiveShape::Box), Place({0, 0, -1}), Unlit({1, 0, 0, 1}));
    });
    // red, then half blue: (128, 0, 128); then half green: (64, 128, 64).
    EXPECT_TRUE(ColorNear(At(frame, Size().x / 2, Size().y / 2), {64, 128, 64, 255}));
}

TEST_F(RendererPixelTest, SpriteSortingOrderThenDistanceDecideWhatShows) {
    struct Case {
        int nearOrder;
        int farOrder;
        float nearAlpha;
        glm::ivec4 expected;
    };
    const Case cases[] = {
        {0, 0, 1.0f, kRed},             // same order: the nearer one draws last
        {0, 1, 1.0f, kGreen},           // a higher order wins over distance
        {2, 1, 1.0f, kRed},
        {0, 0, 0.5f, {128, 128, 0, 255}},  // a translucent tint shows what is behind
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.farOrder);
        const PixelImage frame = Frame([&](Renderer& r) {
            // The near sprite is submitted first, so plain submission order would show green in
            // the first case. The far one is larger and shifted by only 0.3, so both lie under the
            // centre pixel.
            SpriteDraw nearSprite{nullptr, Place({0, 0, 1}), {1, 0, 0, c.nearAlpha}, {0, 0, 1, 1}, c.nearOrder};
            SpriteDraw farSprite{nullptr, Place({0.3f, 0, -1}, glm::vec3(2)), {0, 1, 0, 1}, {0, 0, 1, 1}, c.farOrder};
            r.DrawSprite(nearSprite);
            r.DrawSprite(farSprite);
        });
        EXPECT_TRUE(ColorNear(At(frame, Size().x / 2, Size().y / 2), c.expected));
    }
}

TEST_F(RendererPixelTest, SpritesAreHiddenBehindOpaqueMeshes) {
    const PixelImage frame = Frame([](Renderer& r) {
        // Submitted first and with a high sorting order, yet neither may lift the sprite over a
        // mesh that is nearer to the camera.
        r.DrawSprite({nullptr, Place({0, 0, -2}, glm::vec3(8)), {0, 1, 0, 1}, {0, 0, 1, 1}, 10});
        r.DrawMesh(r.Primitive(PrimitiveShape::Box), Place({0, 0, 0}), Unlit({1, 0, 0, 1}));
    });
    EXPECT_TRUE(ColorNear(At(frame, Size().x / 2, Size().y / 2), kRed));
    // Column 10 is 38 pixels left of the centre: past the box, which reaches about 9, but still on
    // the sprite.
    EXPECT_TRUE(ColorNear(At(frame, 10, Size().y / 2), kGreen));
}

TEST_F(RendererPixelTest, UiQuadCoversExactlyItsPixelRectFromTheBottomLeft) {
    struct Case {
        glm::vec2 position;
        glm::vec2 size;
        float fill;
        // Size times fill: 30 * 0.5 = 15 columns. The fill cuts from the right, so the left edge
        // stays in place.
        int coveredWidth;
    };
    const Case cases[] = {{{10, 20}, {30, 16}, 1.0f, 30},
                          {{10, 20}, {30, 16}, 0.5f, 15},
                          {{0, 0}, {96, 96}, 0.25f, 24},
                          {{50, 60}, {1, 1}, 1.0f, 1},
                          {{5, 5}, {20, 20}, 0.0f, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fill);
        UiQuad quad;
        quad.position = c.position;
        quad.size = c.size;
        quad.tint = {1, 1, 0, 1};
        quad.fillAmount = c.fill;
        const PixelImage frame = Frame([&](Renderer& r) { r.DrawUiQuad(quad); });
        int wrong = 0;
        for (int y = 0; y < frame.height; ++y) {
            for (int x = 0; x < frame.width; ++x) {
                // Half-open on both axes: a quad at x = 10 with 30 covered columns owns columns 10
                // to 39, and a fill of 0 owns none.
                const bool inside = x >= c.position.x && x < c.position.x + c.coveredWidth && y >= c.position.y &&
                                    y < c.position.y + c.size.y;
                // Tolerance 0 demands exact colours. Mismatches are counted so that a misplaced
                // quad gives one failure instead of one per pixel.
                if (!ColorNear(At(frame, x, y), inside ? glm::ivec4{255, 255, 0, 255} : kBlack, 0)) ++wrong;
            }
        }
        EXPECT_EQ(wrong, 0);
    }
}

TEST_F(RendererPixelTest, UiQuadTurnsAboutItsPivot) {
    // A 40 x 8 bar centred on (48, 48), turned a quarter counter-clockwise: it stands 8 wide and 40 tall.
    UiQuad quad;
    quad.position = {28, 44};
    quad.size = {40, 8};
    quad.tint = {1, 1, 0, 1};
    quad.pivot = {48, 48};
    quad.rotation = 90.0f;
    const PixelImage frame = Frame([&](Renderer& r) { r.DrawUiQuad(quad); });
    int wrong = 0;
    for (int y = 0; y < frame.height; ++y)
        for (int x = 0; x < frame.width; ++x) {
            // The half sizes 20 and 4 swap about the pivot: x runs from 48 - 4 to 48 + 4 and y
            // from 48 - 20 to 48 + 20.
            const bool inside = x >= 44 && x < 52 && y >= 28 && y < 68;
            // The skipped columns and rows lie just outside the bar; pixels within it are still
            // held to the exact colour.
            const bool edge = x == 43 || x == 52 || y == 27 || y == 68;  // rounding at the edges may go either way
            if (!edge && !ColorNear(At(frame, x, y), inside ? glm::ivec4{255, 255, 0, 255} : kBlack, 0)) ++wrong;
        }
    EXPECT_EQ(wrong, 0);
}

TEST_F(RendererPixelTest, TextureTopRowShowsAtTheTopAndUvRectPicksAPart) {
    // Rows top first: red green / blue white.
    const auto texture = Rgba(2, 2, {kRed, kGreen, kBlue, kWhite});
    const glm::ivec2 size = Size();
    const int right = size.x - 1, top = size.y - 1;

    PixelImage frame = Frame([&](Renderer& r) { r.DrawUiQuad(FullScreen(texture.get(), size)); });
    EXPECT_TRUE(ColorNear(At(frame, 0, top), kRed));
    EXPECT_TRUE(ColorNear(At(frame, right, top), kGreen));
    EXPECT_TRUE(ColorNear(At(frame, 0, 0), kBlue));
    EXPECT_TRUE(ColorNear(At(frame, right, 0), kWhite));

    UiQuad part = FullScreen(texture.get(), size);
    // UV (0, 0) is the bottom-left of the texture, so this rectangle is its top-right quarter, the
    // green texel alone.
    part.uvRect = {0.5f, 0.5f, 1.0f, 1.0f};
    frame = Frame([&](Renderer& r) { r.DrawUiQuad(part); });
    EXPECT_TRUE(ColorNear(At(frame, 0, 0), kGreen));
    EXPECT_TRUE(ColorNear(At(frame, right, top), kGreen));

    UiQuad half = FullScreen(texture.get(), size);
    // The fill must cut the UVs along with the width. If the whole texture were squeezed into the
    // left half, column size.x / 2 - 1 would show green at the top.
    half.fillAmount = 0.5f;
    frame = Frame([&](Renderer& r) { r.DrawUiQuad(half); });
    EXPECT_TRUE(ColorNear(At(frame, size.x / 2 - 1, top), kRed)) << "the left column is kept, not squeezed";
    EXPECT_TRUE(ColorNear(At(frame, size.x / 2 - 1, 0), kBlue));
    EXPECT_TRUE(ColorNear(At(frame, size.x / 2, 0), kBlack));
}

TEST_F(RendererPixelTest, GlyphAtlasTintsByCoverage) {
    // The single channel acts as alpha for the tint. Coverage 128 is about 0.5, so yellow over
    // navy gives 128 in red and green and leaves half of the 128 in blue, 64.
    const std::uint8_t coverage[] = {255, 128, 0};
    const auto atlas = Texture::Create(TextureFormat::R8, 3, 1, coverage, {false, false, false});
    UiQuad glyph = FullScreen(atlas.get(), {96, 96});
    glyph.tint = {1, 1, 0, 1};
    const PixelImage frame = Frame([&](Renderer& r) { r.DrawUiQuad(glyph); }, kNavyClear);
    // Each texel is 96 / 3 = 32 pixels wide, so columns 16, 48 and 80 are texel centres, away from
    // the borders between them.
    EXPECT_TRUE(ColorNear(At(frame, 16, 48), {255, 255, 0, 255}));
    EXPECT_TRUE(ColorNear(At(frame, 48, 48), {128, 128, 64, 255}));
    EXPECT_TRUE(ColorNear(At(frame, 80, 48), kNavy));
}

TEST_F(RendererPixelTest, UiDrawsInSubmissionOrderOverTheWorldBatchingSharedTextures) {
    const auto a = Rgba(1, 1, {kRed});
    const auto b = Rgba(1, 1, {kGreen});
    const PixelImage frame = Frame([&](Renderer& r) {
        // At scale 4 the front face is 3 from the eye and larger than the view, so blue shows
        // wherever no quad covers it.
        r.DrawMesh(r.Primitive(PrimitiveShape::Box), Place({0, 0, 0}, glm::vec3(4)), Unlit({0, 0, 1, 1}));
        UiQuad back = FullScreen(a.get(), {96, 48});
        r.DrawUiQuad(back);
        UiQuad front = FullScreen(b.get(), {48, 96});
        r.DrawUiQuad(front);
    });
    // Both quads cover this pixel, so the one submitted later must win.
    EXPECT_TRUE(ColorNear(At(frame, 10, 10), kGreen));
    EXPECT_TRUE(ColorNear(At(frame, 80, 10), kRed));
    EXPECT_TRUE(ColorNear(At(frame, 80, 80), kBlue));

    struct Case {
        bool alternate;
        int drawCalls;
    };
    // UI keeps its submission order, so a batch can only join neighbours with the same texture.
    // Alternating two textures breaks it at every quad, giving 10 calls, although these quads do
    // not overlap.
    for (const Case& c : {Case{false, 1}, Case{true, 10}}) {
        Frame([&](Renderer& r) {
            for (int i = 0; i < 10; ++i) {
                UiQuad quad = FullScreen(c.alternate && i % 2 ? b.get() : a.get(), {8, 8});
                quad.position = {i * 9.0f, 0.0f};
                r.DrawUiQuad(quad);
            }
        });
        EXPECT_EQ(Render().LastFrameStats().drawCalls, c.drawCalls);
        // Two triangles for each of the 10 quads, however they are batched.
        EXPECT_EQ(Render().LastFrameStats().triangles, 20);
    }
}

TEST_F(RendererPixelTest, RibbonGradientShowsAtItsEnds) {
    const Gradient gradient = Gradient::Between({1, 0, 0, 1}, {0, 0, 1, 1});
    const std::vector<glm::vec3> points{{-2, 0, 0}, {-0.5f, 0.1f, 0}, {0.5f, -0.1f, 0}, {2, 0, 0}};
    const PixelImage frame = Frame([&](Renderer& r) {
        RibbonDraw ribbon;
        ribbon.points = points;
        ribbon.startWidth = 0.8f;
        ribbon.endWidth = 0.4f;
        ribbon.gradient = &gradient;
        ribbon.capVertices = 4;
        r.DrawRibbon(ribbon);
    });
    // World x = 1 spans 96 / (2 * 5 * tan 30deg) pixels at z = 0.
    const float pixelsPerUnit = 96.0f / (10.0f * std::tan(glm::radians(30.0f)));
    // About 16.6 pixels to a unit: x = -1.9 falls in column 16 and x = 1.9 in column 79.
    const auto column = [&](float x) { return static_cast<int>(48.0f + x * pixelsPerUnit); };
    const glm::ivec4 start = At(frame, column(-1.9f), 48);
    const glm::ivec4 end = At(frame, column(1.9f), 48);
    // The sample is 0.1 from the end of a ribbon 4 long, about 2.5% into the gradient, so a little
    // of the other colour is already mixed in and the limits leave room for it.
    EXPECT_GT(start.r, 230);
    EXPECT_LT(start.b, 25);
    EXPECT_GT(end.b, 230);
    EXPECT_LT(end.r, 25);
    // The round cap reaches past the start point; nothing is drawn well beyond it.
    EXPECT_GT(At(frame, column(-2.25f), 48).r, 200);
    // The cap's radius is half the start width, 0.4, so it ends at x = -2.4: the sample at -2.25
    // is inside it and -2.6 is past it.
    EXPECT_TRUE(ColorNear(At(frame, column(-2.6f), 48), kBlack));
    // Thicker at the start than at the end.
    const auto thickness = [&](int x) {
        int n = 0;
        for (int y = 0; y < frame.height; ++y) n += At(frame, x, y) != kBlack;
        return n;
    };
    // With an even taper the widths here are 0.75 and 0.45 units, about 12 and 7 pixels, so a
    // margin of 3 still allows for rounding.
    EXPECT_GT(thickness(column(-1.5f)), thickness(column(1.5f)) + 3);
}

TEST_F(RendererPixelTest, DebugLinesDrawOverTheWorld) {
    const PixelImage frame = Frame([](Renderer& r) {
        r.DrawMesh(r.Primitive(PrimitiveShape::Box), Place({0, 0, 0}, glm::vec3(2)), Unlit({1, 0, 0, 1}));
        // The line runs at z = -2, behind the box. At depth 7 an x of 0.04 lands near 48.5, the
        // middle of column 48; x = 0 would fall on the border between two columns.
        r.DrawDebugLine({0.04f, -3, -2}, {0.04f, 3, -2}, {0, 1, 0, 1});
    });
    int green = 0;
    for (int x = 45; x <= 51; ++x) green += ColorNear(At(frame, x, 48), kGreen) ? 1 : 0;
    EXPECT_EQ(green, 1) << "one pixel wide line, visible through the box";
    // One call for the box and one for the line.
    EXPECT_EQ(Render().LastFrameStats().drawCalls, 2);
}

TEST_F(RendererPixelTest, EachPassUsesItsCameraAndMayClearDepth) {
    for (const bool clearDepth : {false, true}) {
        SCOPED_TRACE(clearDepth);
        // Frame opens a single pass, so the two passes are driven by hand here.
        Render().BeginFrame(Size(), kClear);
        Render().BeginPass(FrontCamera());
        Render().DrawMesh(Render().Primitive(PrimitiveShape::Box), Place({0, 0, 2}), Unlit({1, 0, 0, 1}));
        RenderView second = FrontCamera();
        second.view = glm::lookAt(glm::vec3(0, 0, 10), glm::vec3(0, 0, 0), glm::vec3(0, 1, 0));
        second.clearDepth = clearDepth;
        Render().BeginPass(second);
        // This box is 12.5 from its camera while the first was 2.5 from its own. With the first
        // pass's depths kept it fails the depth test and red stays; with depth cleared it shows.
        Render().DrawMesh(Render().Primitive(PrimitiveShape::Box), Place({0, 0, -3}), Unlit({0, 1, 0, 1}));
        Render().EndFrame();
        const PixelImage frame = Render().ReadPixels();
        EXPECT_TRUE(ColorNear(At(frame, 48, 48), clearDepth ? kGreen : kRed));
        // The second camera sees its far box small: red shows around it only where the first drew.
        EXPECT_TRUE(ColorNear(At(frame, 48, 48 + 12), kRed));
    }
}

TEST_F(RendererPixelTest, TextureUpdateReplacesARegionCountedFromTheTopLeft) {
    const auto texture = Rgba(4, 4, std::vector<glm::ivec4>(16, kBlue));
    const std::vector<std::uint8_t> green(2 * 2 * 4, 0);
    std::vector<std::uint8_t> patch = green;
    // Sets green and alpha in each 4-byte texel and leaves red and blue at 0, which makes opaque
    // green.
    for (size_t i = 0; i < patch.size(); i += 4) patch[i + 1] = patch[i + 3] = 255;
    texture->Update(0, 0, 2, 2, patch.data());
    const PixelImage frame = Frame([&](Renderer& r) { r.DrawUiQuad(FullScreen(texture.get(), {96, 96})); });
    // Each texel covers 24 pixels, so the 2 x 2 patch fills the top-left quarter. The two blue
    // samples would catch a patch that was flipped vertically or mirrored.
    EXPECT_TRUE(ColorNear(At(frame, 10, 85), kGreen));
    EXPECT_TRUE(ColorNear(At(frame, 10, 10), kBlue));
    EXPECT_TRUE(ColorNear(At(frame, 85, 85), kBlue));
}

// Names a file in the test temp directory and deletes it when the object goes out of scope, also
// when an ASSERT leaves the test early. The test itself has to create the file; a failed delete is
// ignored.
class ScratchFile {
public:
    explicit ScratchFile(const std::string& name) : path_(::testing::TempDir() + name) {}
    ~ScratchFile() { std::remove(path_.c_str()); }
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

TEST_F(RendererPixelTest, ScreenshotPngRoundTripsTopRowFirst) {
    const PixelImage frame = Frame([](Renderer& r) {
        // Off centre on both axes, so a flipped or mirrored picture would not match.
        r.DrawMesh(r.Primitive(PrimitiveShape::Sphere), Place({0.5f, 0.3f, 0}), {});
        UiQuad marker;
        marker.size = {20, 10};
        marker.tint = {1, 0, 0, 1};
        r.DrawUiQuad(marker);
    });
    const ScratchFile file("fd_render_screenshot.png");
    std::string error;
    ASSERT_TRUE(Render().SaveScreenshot(file.Path(), error)) << error;

    int width = 0, height = 0, channels = 0;
    // The last argument asks for four channels whatever the file holds, so the buffer has the same
    // layout as frame.pixels.
    stbi_uc* png = stbi_load(file.Path().c_str(), &width, &height, &channels, 4);
    ASSERT_NE(png, nullptr) << stbi_failure_reason();
    ASSERT_EQ(width, frame.width);
    ASSERT_EQ(height, frame.height);
    // PNG is lossless, so the bytes must match exactly. The size checks above have to pass first,
    // because the comparison reads as many bytes from png as the frame holds.
    EXPECT_TRUE(std::equal(frame.pixels.begin(), frame.pixels.end(), png));
    // The marker sits at the bottom-left of the screen: the last rows of the file.
    const auto pixel = [&](int x, int row) {
        const stbi_uc* p = png + (static_cast<size_t>(row) * width + x) * 4;
        return glm::ivec4(p[0], p[1], p[2], p[3]);
    };
    EXPECT_TRUE(ColorNear(pixel(0, height - 1), kRed));
    EXPECT_TRUE(ColorNear(pixel(0, 0), kBlack));
    stbi_image_free(png);
}

TEST_F(RendererPixelTest, TextureCacheLoadsEachPathOnce) {
    const ScratchFile file("fd_render_texture.png");
    const PixelImage image{1, 2, 4, {255, 0, 0, 255, 0, 0, 255, 255}};  // red over blue
    std::string error;
    ASSERT_TRUE(image.SavePng(file.Path(), error)) << error;

    const Texture* texture = Render().LoadTexture(file.Path(), error);
    ASSERT_NE(texture, nullptr) << error;
    // The same pointer, not merely an equal picture, shows that the second call made no new
    // texture.
    EXPECT_EQ(Render().LoadTexture(file.Path(), error), texture);
    EXPECT_EQ(texture->Width(), 1);
    EXPECT_EQ(texture->Height(), 2);
    const PixelImage frame = Frame([&](Renderer& r) { r.DrawUiQuad(FullScreen(texture, {96, 96})); });
    // Each of the two texels covers 48 rows; the samples stay far from the middle, where filtering
    // could mix them.
    EXPECT_TRUE(ColorNear(At(frame, 48, 90), kRed));
    EXPECT_TRUE(ColorNear(At(frame, 48, 5), kBlue));

    // Emptied first so that the text checked below can only come from the failed load.
    error.clear();
    EXPECT_EQ(Render().LoadTexture(file.Path() + ".missing", error), nullptr);
    EXPECT_NE(error.find(".missing"), std::string::npos) << error;
}

}  // namespace
}  // namespace engine
