// Colour tags: the stack, broken and unknown tags kept as text, and colour values.
#include <gtest/gtest.h>

#include "platform/text/RichText.h"
#include "platform/text/Utf8.h"

namespace engine {
namespace {

// Feeds tagged strings through Utf8::Decode and RichText::Parse and compares the coloured
// characters that come out. Parse returns one RichChar per visible character, so Runs first joins
// neighbours of equal colour into short lists that a table can spell out. ParseColour is then
// checked on its own, with values it accepts and values it must refuse.
const glm::vec4 kBase{1.0f, 1.0f, 1.0f, 1.0f};
const glm::vec4 kRed{1.0f, 0.0f, 0.0f, 1.0f};
const glm::vec4 kYellow{1.0f, 1.0f, 0.0f, 1.0f};
// Full green, as in #00FF00. The colour named green is darker, with 128 in that channel.
const glm::vec4 kLime{0.0f, 1.0f, 0.0f, 1.0f};

struct ColourRun {
    std::u32string text;
    glm::vec4 colour;
};

// Neighbouring characters of one colour joined, to compare against a short list.
std::vector<ColourRun> Runs(const std::vector<RichChar>& chars) {
    std::vector<ColourRun> runs;
    for (const RichChar& c : chars) {
        // Colours are compared exactly, so a character whose colour is off by the smallest step
        // starts a run of its own and changes the run count.
        if (runs.empty() || runs.back().colour != c.colour) runs.push_back({U"", c.colour});
        runs.back().text.push_back(c.codePoint);
    }
    return runs;
}

struct Case {
    const char* name;
    const char* input;
    std::vector<ColourRun> expected;
};

TEST(RichText, AppliesTagsOnAStackAndKeepsBrokenOnesAsText) {
    // In the nested case red is pushed, then lime; the first close returns to red and the second
    // to the base, giving four runs. A refused opening tag pushes nothing, so its closing tag has
    // nothing to pop and stays as text too. In the split case the second '<' ends the first
    // attempt, leaving "<color=" as text, and a new tag is read from there.
    const std::vector<Case> cases = {
        {"plain", "abc", {{U"abc", kBase}}},
        {"one tag", "a<color=red>b</color>c", {{U"a", kBase}, {U"b", kRed}, {U"c", kBase}}},
        {"nested pops back to the outer colour",
         "<color=red>a<color=#00FF00>b</color>c</color>d",
         {{U"a", kRed}, {U"b", kLime}, {U"c", kRed}, {U"d", kBase}}},
        {"unclosed lasts to the end", "x<color=yellow>ab", {{U"x", kBase}, {U"ab", kYellow}}},
        {"quoted and upper case", "<COLOR=\"Red\">a</Color>", {{U"a", kRed}}},
        {"japanese inside", "<color=red>赤</color>い", {{U"赤", kRed}, {U"い", kBase}}},
        {"unknown tag kept", "<b>x</b>", {{U"<b>x</b>", kBase}}},
        {"unknown colour kept", "<color=nope>x</color>", {{U"<color=nope>x</color>", kBase}}},
        {"bad hex kept", "<color=#12345>x", {{U"<color=#12345>x", kBase}}},
        {"unterminated tag kept", "a<color=red", {{U"a<color=red", kBase}}},
        {"stray close kept", "</color>x", {{U"</color>x", kBase}}},
        {"tag split by another '<' kept", "<color=<color=red>x", {{U"<color=", kBase}, {U"x", kRed}}},
        {"empty tag kept", "<>", {{U"<>", kBase}}},
    };
    for (const Case& c : cases) {
        const std::vector<ColourRun> runs = Runs(RichText::Parse(Utf8::Decode(c.input), kBase));
        // A differing run count stops the test here, because the loop indexes both lists together.
        ASSERT_EQ(runs.size(), c.expected.size()) << c.name;
        for (size_t i = 0; i < runs.size(); ++i) {
            EXPECT_EQ(runs[i].text, c.expected[i].text) << c.name << " run " << i;
            EXPECT_EQ(runs[i].colour, c.expected[i].colour) << c.name << " run " << i;
        }
    }
}

TEST(RichText, TagColourKeepsTheBaseAlpha) {
    const glm::vec4 faded{0.2f, 0.4f, 0.6f, 0.5f};
    const auto chars = RichText::Parse(U"a<color=#FF000080>b", faded);
    ASSERT_EQ(chars.size(), 2u);
    EXPECT_EQ(chars[0].colour, faded);
    EXPECT_FLOAT_EQ(chars[1].colour.r, 1.0f);
    // The tag's alpha multiplies the base's: 0x80 is 128, so 0.5 * 128 / 255 is about 0.251.
    EXPECT_FLOAT_EQ(chars[1].colour.a, 0.5f * 128.0f / 255.0f);
}

TEST(RichText, ParsesColourValues) {
    // Six hex digits give an alpha of 1, and eight take it from the last pair. Three digits are
    // not expanded. Quotes come off only as a matching pair, so a lone opening quote makes the
    // value invalid, and a name must match whole: "reddish" is not red.
    const struct {
        const char* value;
        std::optional<glm::vec4> expected;
    } cases[] = {
        {"white", glm::vec4(1, 1, 1, 1)},
        {"black", glm::vec4(0, 0, 0, 1)},
        {"green", glm::vec4(0, 128, 0, 255) / 255.0f},
        {"blue", glm::vec4(0, 0, 1, 1)},
        {"orange", glm::vec4(255, 165, 0, 255) / 255.0f},
        {"grey", glm::vec4(128, 128, 128, 255) / 255.0f},
        {"GRAY", glm::vec4(128, 128, 128, 255) / 255.0f},
        {"#ff8000", glm::vec4(255, 128, 0, 255) / 255.0f},
        {"#11223344", glm::vec4(0x11, 0x22, 0x33, 0x44) / 255.0f},
        {"'#000000'", glm::vec4(0, 0, 0, 1)},
        {"", std::nullopt},
        {"#", std::nullopt},
        {"#fff", std::nullopt},
        {"#gg0000", std::nullopt},
        {"reddish", std::nullopt},
        {"\"red", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(RichText::ParseColour(c.value), c.expected) << c.value;
}

}  // namespace
}  // namespace engine
