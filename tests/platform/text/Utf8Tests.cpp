// UTF-8 decoding: well-formed text of every length, and broken bytes turned into U+FFFD.
#include <gtest/gtest.h>

#include "platform/text/Utf8.h"

namespace engine {
namespace {

// Runs byte strings through Utf8::Decode and compares the code points, broken input included.
// Decoding never fails: bad bytes become replacements and reading goes on after them.
constexpr char32_t R = Utf8::kReplacement;

struct Utf8Case {
    const char* name;
    std::string bytes;
    std::u32string expected;
};

TEST(Utf8, DecodesWellFormedAndReplacesBrokenBytes) {
    // A valid start that is cut short gives one replacement, so E6 97 gives one. A byte that
    // cannot follow its lead is not joined to it: 80 may not follow E0, so E0 80 AF gives three.
    const std::vector<Utf8Case> cases = {
        {"empty", "", U""},
        {"ascii", "Stage 1!", U"Stage 1!"},
        {"japanese", "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E", U"日本語"},
        {"mixed lengths", "a\xC3\xA9\xE3\x81\x82\xF0\x9F\x98\x80", U"aéあ\U0001F600"},
        {"highest code point", "\xF4\x8F\xBF\xBF", U"\U0010FFFF"},
        {"stray continuation", "a\x80" "b", {U'a', R, U'b'}},
        {"cut short at end", "a\xE6\x97", {U'a', R}},
        {"cut short before ascii", "\xE6\x97" "A", {R, U'A'}},
        {"overlong slash", "\xC0\xAF", {R, R}},
        {"overlong three bytes", "\xE0\x80\xAF", {R, R, R}},
        {"surrogate", "\xED\xA0\x80", {R, R, R}},
        {"past U+10FFFF", "\xF4\x90\x80\x80", {R, R, R, R}},
        {"invalid lead", "\xF5\xFF" "z", {R, R, U'z'}},
        {"lead then lead", "\xC3\xE3\x81\x82", {R, U'あ'}},
    };
    for (const Utf8Case& c : cases) {
        EXPECT_EQ(Utf8::Decode(c.bytes), c.expected) << c.name;
    }
}

}  // namespace
}  // namespace engine
