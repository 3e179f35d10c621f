// The sprite painter: shape coverage, the fill rule, edge colours, and the baked book as a whole.
#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "Canvas.h"
#include "SpriteBook.h"
#include "platform/text/FontLibrary.h"

namespace sprites {
namespace {

// Reads one alpha byte from row-major RGBA. In a 100-wide image pixel (50, 30) is byte (30 * 100 +
// 50) * 4 + 3 = 12203. Pass the width in baked pixels, since a dense canvas has longer rows;
// nothing checks the bounds.
uint8_t Alpha(const std::vector<uint8_t>& rgba, int width, int x, int y) {
    return rgba[static_cast<size_t>((y * width + x) * 4 + 3)];
}

// Adds alpha as a fraction, so a half-covered edge pixel counts 0.5. The sum equals the area only
// for shapes filled at full opacity, and is in baked pixels.
double CoveredArea(const Canvas& canvas) {
    double sum = 0.0;
    const std::vector<uint8_t> rgba = canvas.Rgba8();
    for (size_t i = 3; i < rgba.size(); i += 4) sum += rgba[i] / 255.0;
    return sum;
}

TEST(Shape, RoundedRectCoversItsAreaAndCutsItsCorners) {
    Canvas canvas(100, 60);
    canvas.Fill(Shape::RoundedRect({50.0f, 30.0f}, {40.0f, 20.0f}, 10.0f), glm::vec4(1.0f));
    const double pi = 3.14159265358979;
    // The second argument is half the size, so the box spans 10 to 90 by 10 to 50. Four corners of
    // radius 10 lose (4 - pi) * 100, about 86, leaving roughly 3114.
    EXPECT_NEAR(CoveredArea(canvas), 80.0 * 40.0 - (4.0 - pi) * 100.0, 4.0);

    const std::vector<uint8_t> rgba = canvas.Rgba8();
    EXPECT_EQ(Alpha(rgba, 100, 50, 30), 255);  // middle
    EXPECT_EQ(Alpha(rgba, 100, 11, 30), 255);  // just inside the left edge at x = 10
    EXPECT_EQ(Alpha(rgba, 100, 9, 30), 0);     // just outside it
    EXPECT_EQ(Alpha(rgba, 100, 50, 10), 255);  // top edge at y = 10
    // The pixel's centre (11.5, 11.5) lies about 12 px from the arc's centre (20, 20), beyond the
    // radius of 10.
    EXPECT_EQ(Alpha(rgba, 100, 11, 11), 0);    // inside the box but outside the corner arc
    EXPECT_EQ(Alpha(rgba, 100, 88, 48), 0);
    EXPECT_EQ(Alpha(rgba, 100, 20, 20), 255);  // the arc's centre
}

TEST(Shape, EdgesThroughPixelCentresAreHalfCovered) {
    Canvas canvas(20, 20);
    canvas.Fill(Shape::RoundedRect({10.0f, 10.0f}, {5.5f, 5.5f}, 0.0f), glm::vec4(1.0f));
    const std::vector<uint8_t> rgba = canvas.Rgba8();
    // Pixel 4 has its centre at 4.5, right on the edge, so half of it is covered: 127.5 of 255,
    // with one step allowed for rounding.
    EXPECT_NEAR(Alpha(rgba, 20, 4, 10), 128, 1);  // x = 4.5 is the left edge
    EXPECT_NEAR(Alpha(rgba, 20, 10, 15), 128, 1);
}

TEST(Shape, ContoursFillByTheNonZeroRule) {
    const Contour outer{{10, 10}, {90, 10}, {90, 90}, {10, 90}};
    const Contour againstOuter{{30, 30}, {30, 70}, {70, 70}, {70, 30}};
    const Contour withOuter{{30, 30}, {70, 30}, {70, 70}, {30, 70}};
    const auto alphaAt = [](const Shape& shape, int x, int y) {
        Canvas canvas(100, 100);
        canvas.Fill(shape, glm::vec4(1.0f));
        return Alpha(canvas.Rgba8(), 100, x, y);
    };
    EXPECT_EQ(alphaAt(Shape::Contours({outer, againstOuter}), 50, 50), 0);    // a hole
    EXPECT_EQ(alphaAt(Shape::Contours({outer, againstOuter}), 20, 50), 255);  // the ring round it
    // Non-zero winding counts 2 here and fills; an even-odd rule would leave a hole, so this case
    // tells the two rules apart.
    EXPECT_EQ(alphaAt(Shape::Contours({outer, withOuter}), 50, 50), 255);     // wound twice, still filled
    // Either winding of a lone polygon fills it the same.
    Canvas clockwise(100, 100), anticlockwise(100, 100);
    clockwise.Fill(Shape::Polygon({{10, 80}, {50, 10}, {90, 80}}), glm::vec4(1.0f));
    anticlockwise.Fill(Shape::Polygon({{90, 80}, {50, 10}, {10, 80}}), glm::vec4(1.0f));
    EXPECT_EQ(clockwise.Rgba8(), anticlockwise.Rgba8());
    EXPECT_NEAR(CoveredArea(clockwise), 0.5 * 80 * 70, 3.0);
}

// Colour is stored apart from alpha, so pixels with zero alpha still carry the fill's colour. Were
// they black, filtering that blends neighbouring pixels could draw a dark fringe round the sprite.
TEST(Canvas, InvisiblePixelsTakeTheColourOfTheInk) {
    Canvas canvas(40, 40);
    canvas.Fill(Shape::Circle({20.0f, 20.0f}, 8.0f), glm::vec4(1.0f, 0.5f, 0.0f, 1.0f));
    const std::vector<uint8_t> rgba = canvas.Rgba8();
    // The circle's top is at y = 12, so (20, 10) is a clear pixel close to the ink, while the
    // other two are far corners.
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{20, 10}, std::pair{39, 39}}) {
        const size_t i = static_cast<size_t>((y * 40 + x) * 4);
        EXPECT_EQ(rgba[i + 3], 0) << x << "," << y;
        EXPECT_EQ(rgba[i], 255) << x << "," << y;
        EXPECT_NEAR(rgba[i + 1], 128, 1) << x << "," << y;
        EXPECT_EQ(rgba[i + 2], 0) << x << "," << y;
    }
}

TEST(Canvas, ADenseCanvasPaintsTheSameShapeInFinerPixels) {
    const Shape circle = Shape::Circle({20.0f, 20.0f}, 11.3f);
    Canvas plain(40, 40), dense(40, 40, 2);
    plain.Fill(circle, glm::vec4(1.0f));
    dense.Fill(circle, glm::vec4(1.0f));
    ASSERT_EQ(dense.PixelWidth(), 80);
    ASSERT_EQ(dense.PixelHeight(), 80);
    // Density 2 makes four baked pixels out of each px square, hence the division by 4.
    EXPECT_NEAR(CoveredArea(dense) / 4.0, CoveredArea(plain), 1.0) << "the same shape, in px";
    // The edge stays one pixel soft: across the middle row only the edge pixels are partly covered.
    const std::vector<uint8_t> d = dense.Rgba8();
    int soft = 0, full = 0;
    for (int x = 0; x < 80; ++x) {
        const uint8_t a = Alpha(d, 80, x, 40);
        soft += a > 0 && a < 255;
        full += a == 255;
    }
    // One partly covered pixel is allowed at each end of the row. Painting at density 1 and
    // enlarging would blur the edge over more.
    EXPECT_LE(soft, 2);
    EXPECT_NEAR(full, 45, 1);  // 22.6 px across, two pixels each
}

// Loads both fonts once for the whole suite; the tests share them and only read them.
class Book : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        font_ = std::make_unique<OutlineFont>(engine::FontLibrary().Find(engine::FontFace::Bold));
        japanese_ = std::make_unique<OutlineFont>(engine::FontLibrary().Find(engine::FontFace::Japanese));
    }
    static void TearDownTestSuite() {
        font_.reset();
        japanese_.reset();
    }
    static std::unique_ptr<OutlineFont> font_, japanese_;
};
// Both stay null until SetUpTestSuite runs, so dereference them only inside the tests.
std::unique_ptr<OutlineFont> Book::font_, Book::japanese_;

TEST_F(Book, EverySpriteHasInkAndKeepsClearOfItsEdges) {
    for (const SpriteRecipe& recipe : SpriteBook(*font_, *japanese_)) {
        const Canvas baked = Bake(recipe);
        const std::vector<uint8_t> rgba = baked.Rgba8();
        // Baking the same recipe again must give identical bytes, so a recipe may not change state
        // that its next run depends on.
        EXPECT_EQ(Bake(recipe).Rgba8(), rgba) << recipe.file << " bakes the same twice";
        const int width = baked.PixelWidth(), height = baked.PixelHeight();
        EXPECT_EQ(width, recipe.width * recipe.density) << recipe.file;
        int inked = 0;
        int edgeInk = 0;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const uint8_t a = Alpha(rgba, width, x, y);
                // Any alpha above zero counts as ink, so even a faint soft pixel on the border
                // fails the edge check below.
                inked += a > 0;
                const bool edge = x == 0 || y == 0 || x == width - 1 || y == height - 1;
                edgeInk += edge && a > 0;
            }
        }
        EXPECT_GT(inked, width * height / 10) << recipe.file;
        // The tile has to reach its border, so it is exempt from the clear-edge rule and must have
        // ink in every pixel instead.
        if (recipe.file == "wall_tile.png") {
            EXPECT_EQ(inked, width * height) << "the tile is opaque so the wall has no holes";
        } else {
            EXPECT_EQ(edgeInk, 0) << recipe.file << " is cut off at its border";
        }
    }
}

TEST_F(Book, DigitsShareOneBaseline) {
    const auto book = SpriteBook(*font_, *japanese_);
    // Lowest inked row of the flat-bottomed digits.
    const auto lowestRow = [&](const std::string& file) {
        const auto it = std::find_if(book.begin(), book.end(), [&](const SpriteRecipe& r) { return r.file == file; });
        EXPECT_NE(it, book.end()) << file;
        const Canvas baked = Bake(*it);
        const std::vector<uint8_t> rgba = baked.Rgba8();
        // Scans upwards from the bottom and stops at the first row with a pixel more than half
        // opaque, which skips faint edge pixels. Rows are in baked pixels, so compare only sprites
        // of equal height and density. A blank sprite gives -1.
        for (int y = baked.PixelHeight() - 1; y >= 0; --y) {
            for (int x = 0; x < baked.PixelWidth(); ++x)
                if (Alpha(rgba, baked.PixelWidth(), x, y) > 128) return y;
        }
        return -1;
    };
    const int one = lowestRow("digit_1.png");
    // Also rules out -1, without which blank digits would all match one another below.
    EXPECT_GT(one, 60);
    for (const char* file : {"digit_2.png", "digit_4.png", "digit_7.png"}) EXPECT_EQ(lowestRow(file), one) << file;
    EXPECT_GT(lowestRow("slash.png"), one);  // the slash dips below the digits' baseline
}

TEST(Labels, ALabelMissingALanguagesColumnIsRefusedByName) {
    const Label onlyFirst{{{{"first.png", "FIRST"}}}};
    EXPECT_STREQ(onlyFirst.In(0).file, "first.png");
    // Column 0 is the only one filled in; asking for any other must throw an error naming both the
    // language and the label's first file, so that the gap can be found.
    for (size_t l = 1; l < kLanguages.size(); ++l) {
        try {
            onlyFirst.In(l);
            // Reached only when In returns without throwing. It records the failure and lets the
            // loop go on to the remaining languages.
            ADD_FAILURE() << "no error for " << kLanguages[l].name;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(kLanguages[l].name), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("first.png"), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace sprites
