// The languages the lettering is baked in, and every label written out in each of them: a third
// language is one more entry in kLanguages and one more column in each label of Labels.cpp.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "OutlineFont.h"

namespace sprites {

struct Language {
    const char* name;  // as the scenes name it ("Japanese")
    bool latin;        // lettered in the bold Latin face, as the digits are; else in the Japanese face
};
inline constexpr std::array kLanguages{Language{"English", true}, Language{"Japanese", false}};

// One label in every language, in the order of kLanguages: the file it is baked into and its text.
struct Label {
    struct Written {
        const char* file;  // PNG name
        const char* text;  // "\n" between the lines of a label of more than one
    };
    std::array<Written, kLanguages.size()> in;

    // The label in language `language` (an index into kLanguages); throws when it has no file or text
    // there, as a label does that a new language's column has not reached yet.
    const Written& In(size_t language) const;
};

// The lines of a label's text.
std::vector<std::string> Lines(const char* text);

// The faces lettering is painted in.
struct Fonts {
    const OutlineFont& bold;
    const OutlineFont& japanese;
    const OutlineFont& For(const Language& language) const { return language.latin ? bold : japanese; }
};

namespace labels {
extern const Label kLogo, kTapToStart;                  // the title
extern const Label kStage, kJump;                       // the HUD
extern const Label kFailed, kClear1, kClear2, kClear3;  // the result banners
extern const Label kTapToNext, kTapToRetry, kNext;      // the result's prompts and button
extern const Label kContinueAd;                         // the failed view's continue
}  // namespace labels

}  // namespace sprites
