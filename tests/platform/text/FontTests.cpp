// Fonts: finding files by candidate path, the Japanese fallback, metrics and kerning.
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "TestFonts.h"
#include "support/TempDir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Gives the path tests a scratch folder with placeholder files, which is enough where only
// existence matters. The tests below them load real fonts through the shared library, since
// glyphs, fallback and metrics need actual font data. The folder path is a reference into the
// scratch folder member, so that member has to stay declared before it.
class TempFolder : public ::testing::Test {
protected:
    std::string Touch(const std::string& name) {
        const fs::path path = folder_ / name;
        std::ofstream(path) << "x";
        return path.string();
    }
    ::test::TempDir dir_;
    const fs::path& folder_ = dir_.path;
};

using FontLibraryPaths = TempFolder;

TEST_F(FontLibraryPaths, FirstExistingCandidateWins) {
    const std::string second = Touch("b.ttf");
    const std::string third = Touch("c.ttf");
    const std::string missing = (folder_ / "a.ttf").string();
    // The missing path comes first and two existing ones follow, so both skipping and keeping the
    // order are checked.
    EXPECT_EQ(FontLibrary::FirstExisting({missing, second, third}, "test font"), second);
}

TEST_F(FontLibraryPaths, NoneExistingNamesEveryPathTried) {
    const std::string a = (folder_ / "a.ttf").string();
    const std::string b = (folder_ / "b.ttf").string();
    fs::create_directories(folder_ / "dir.ttf");  // a folder is no font file
    const std::string dir = (folder_ / "dir.ttf").string();
    try {
        // The folder sits between two missing files, so accepting any path that merely exists
        // would return it here instead of throwing.
        FontLibrary::FirstExisting({a, dir, b}, "test font");
        FAIL() << "expected an error";
    } catch (const std::runtime_error& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find("no test font"), std::string::npos) << message;
        for (const auto& path : {a, dir, b}) EXPECT_NE(message.find(path), std::string::npos) << message;
    }
    // An empty candidate list is an error as well, not an empty path.
    EXPECT_THROW(FontLibrary::FirstExisting({}, "test font"), std::runtime_error);
}

TEST_F(FontLibraryPaths, ExtraFoldersAreSearchedBeforeTheSystem) {
    // A real font is copied because Get below loads the file, which a placeholder from Touch would
    // not survive.
    fs::copy_file(TestFonts().Find(FontFace::Regular), folder_ / "DejaVuSans.ttf");
    FontLibrary library({folder_.string()});
    EXPECT_EQ(library.Find(FontFace::Regular), (folder_ / "DejaVuSans.ttf").string());
    // The bold face was not copied, so the search must not answer with a path in the extra folder
    // that does not exist.
    EXPECT_NE(library.Find(FontFace::Bold), (folder_ / "DejaVuSans-Bold.ttf").string());
    EXPECT_EQ(library.Get(FontFace::Regular)->Path(), (folder_ / "DejaVuSans.ttf").string());
}

TEST(Font, LoadingSomethingThatIsNoFontThrows) {
    EXPECT_THROW(Font::Load("/nonexistent/font.ttf"), std::runtime_error);
    EXPECT_THROW(Font::Load("/etc/hostname"), std::runtime_error);
}

TEST(Font, JapaneseResolvesThroughTheFallback) {
    const auto latin = TestFonts().Get(FontFace::Regular);
    const auto japanese = TestFonts().Get(FontFace::Japanese);
    // If the Latin font had kana itself, the fallback would not be used and the checks below would
    // prove nothing.
    ASSERT_FALSE(latin->HasGlyph(U'あ')) << "the test needs a Latin font without kana";
    for (char32_t c : std::u32string(U"あ漢カ")) {
        const GlyphRef ref = latin->Resolve(c);
        // Compares addresses: the fallback must be the very font object the library hands out for
        // the Japanese face, not a second load of it.
        EXPECT_EQ(ref.font, japanese.get());
        EXPECT_NE(ref.index, 0u);
    }
    const GlyphRef a = latin->Resolve(U'A');
    EXPECT_EQ(a.font, latin.get());
    EXPECT_NE(a.index, 0u);
    // Nobody has it: the first face's missing-glyph box.
    const GlyphRef none = latin->Resolve(0x10FFFD);
    // U+10FFFD is a private-use code point, so no ordinary font is expected to have it. Index 0 is
    // the missing-glyph entry of a font.
    EXPECT_EQ(none.font, latin.get());
    EXPECT_EQ(none.index, 0u);
}

TEST(Font, MetricsAndGlyphsScaleWithPixelSize) {
    const auto font = TestFonts().Get(FontFace::Regular);
    // A glyph index belongs to the font and not to a size, so the same one serves for both
    // renders.
    const uint32_t h = font->Resolve(U'H').index;
    const LineMetrics small = font->Metrics(16);
    const LineMetrics large = font->Metrics(64);
    EXPECT_GT(small.ascender, 0.0f);
    EXPECT_LT(small.descender, 0.0f);
    EXPECT_GE(small.lineHeight, small.ascender - small.descender);
    // 64 / 16 gives 4; the tolerance leaves room for rounding to whole pixels at the small size.
    EXPECT_NEAR(large.lineHeight / small.lineHeight, 4.0f, 0.3f);

    const GlyphBitmap g16 = font->Render(h, 16);
    const GlyphBitmap g64 = font->Render(h, 64);
    EXPECT_NEAR(static_cast<float>(g64.height) / static_cast<float>(g16.height), 4.0f, 0.5f);
    // One entry per pixel and no padding at the row ends, so a pixel is found at y * width + x.
    EXPECT_EQ(g64.pixels.size(), static_cast<size_t>(g64.width * g64.height));
    EXPECT_NEAR(g64.bearing.y, static_cast<float>(g64.height), 1.0f);  // 'H' sits on the baseline
    // Asking the small size again after the large one gives the same bitmap.
    EXPECT_EQ(font->Render(h, 16).pixels, g16.pixels);
}

TEST(Font, KerningPullsPairsTogether) {
    const auto font = TestFonts().Get(FontFace::Regular);
    ASSERT_TRUE(font->HasKerning());
    const uint32_t a = font->Resolve(U'A').index;
    const uint32_t v = font->Resolve(U'V').index;
    const uint32_t h = font->Resolve(U'H').index;
    // A negative value moves the second glyph closer to the first; the H pair below must get
    // exactly none.
    EXPECT_LT(font->Kerning(a, v, 32), 0.0f);
    EXPECT_EQ(font->Kerning(h, h, 32), 0.0f);
}

}  // namespace
}  // namespace engine
