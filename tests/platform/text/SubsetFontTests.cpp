// The subset fonts (tools/fonts) against every text the game shows: each character of a Text in the
// scenes and templates (and of its translations) resolves to a real glyph in the face the renderer
// uses for it or in that face's Japanese fallback, as do the texts the code composes (digits and the
// log's punctuation, the non-ASCII strings of the sources: the ad screen's words, mission texts).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>

#include "platform/text/FontLibrary.h"
#include "platform/text/Utf8.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

FontLibrary& SubsetFonts() {
    static FontLibrary library({FD_FONT_DIR});
    return library;
}

// The characters of `text` that `face` (with its fallback) cannot draw.
std::u32string Missing(FontFace face, const std::string& text) {
    const auto font = SubsetFonts().Get(face);
    std::u32string out;
    for (char32_t c : Utf8::Decode(text)) {
        if (c >= 0x20 && c != 0x7F && font->Resolve(c).index == 0 && out.find(c) == std::u32string::npos) out += c;
    }
    return out;
}

std::string Describe(const std::u32string& chars) {
    std::ostringstream out;
    for (char32_t c : chars) out << "U+" << std::hex << static_cast<uint32_t>(c) << " ";
    return out.str();
}

FontFace FaceOf(const nlohmann::json& text) {
    const std::string font = text.value("font", std::string("Bold"));
    return font == "Regular" ? FontFace::Regular : font == "Japanese" ? FontFace::Japanese : FontFace::Bold;
}

// Every string under `value` that a "text" member holds.
void Texts(const nlohmann::json& value, std::vector<std::string>& out) {
    if (value.is_object()) {
        for (const auto& [key, item] : value.items()) {
            if (key == "text" && item.is_string()) out.push_back(item);
            else Texts(item, out);
        }
    } else if (value.is_array()) {
        for (const auto& item : value) Texts(item, out);
    }
}

// Walks the objects of a scene or template: a components list with a Text has every text of its
// components (the Text's own, its translations) drawn in the Text's face.
void CheckObjects(const nlohmann::json& value, const std::string& file, int& checked) {
    if (value.is_array()) {
        const nlohmann::json* text = nullptr;
        for (const auto& item : value)
            if (item.is_object() && item.value("type", std::string()) == "Text") text = &item;
        if (text) {
            std::vector<std::string> strings;
            Texts(value, strings);
            for (const auto& s : strings) {
                ++checked;
                const std::u32string missing = Missing(FaceOf(*text), s);
                EXPECT_TRUE(missing.empty()) << file << ": \"" << s << "\" needs " << Describe(missing);
            }
        }
    }
    if (value.is_structured())
        for (const auto& item : value) CheckObjects(item, file, checked);
}

TEST(SubsetFonts, EveryTextInTheDataHasItsGlyphs) {
    int checked = 0;
    for (const auto& entry : fs::recursive_directory_iterator(FD_SOURCE_ASSETS)) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        const auto data = nlohmann::json::parse(in, nullptr, false);
        if (!data.is_discarded()) CheckObjects(data, entry.path().string(), checked);
    }
    EXPECT_GT(checked, 20) << "the scenes' texts were not found";
}

TEST(SubsetFonts, TextsTheCodeComposesHaveTheirGlyphs) {
    std::string ascii;
    for (char c = 0x20; c < 0x7F; ++c) ascii += c;
    for (FontFace face : {FontFace::Regular, FontFace::Bold, FontFace::Japanese, FontFace::JapaneseBold})
        EXPECT_TRUE(Missing(face, ascii).empty()) << Describe(Missing(face, ascii));
    // The sources' strings that are not plain ASCII, drawn bold (the default) or regular.
    const std::regex literal(R"re((?:u8)?"((?:[^"\\\n]|\\.)*)")re");
    for (const auto& entry : fs::recursive_directory_iterator(FD_SOURCE_DIR "/src")) {
        if (entry.path().extension() != ".cpp" && entry.path().extension() != ".h") continue;
        std::ifstream in(entry.path());
        const std::string code((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        for (auto it = std::sregex_iterator(code.begin(), code.end(), literal); it != std::sregex_iterator(); ++it) {
            const std::string s = (*it)[1];
            if (std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) continue;
            for (FontFace face : {FontFace::Bold, FontFace::Regular}) {
                const std::u32string missing = Missing(face, s);
                EXPECT_TRUE(missing.empty()) << entry.path() << ": \"" << s << "\" needs " << Describe(missing);
            }
        }
    }
}

TEST(SubsetFonts, TheSubsetsAreTheFacesInUseAndKeepTheirKerning) {
    EXPECT_EQ(SubsetFonts().Find(FontFace::Bold), FD_FONT_DIR "/DejaVuSans-Bold.ttf");
    EXPECT_EQ(SubsetFonts().Find(FontFace::JapaneseBold), FD_FONT_DIR "/NotoSansCJKjp-Bold.otf");
    EXPECT_TRUE(SubsetFonts().Get(FontFace::Regular)->HasKerning());
    EXPECT_TRUE(SubsetFonts().Get(FontFace::Bold)->HasKerning());
    // The Japanese labels have a bold face of their own.
    EXPECT_NE(SubsetFonts().Get(FontFace::Bold)->Resolve(U'ス').font, SubsetFonts().Get(FontFace::Regular)->Resolve(U'ス').font);
}

}  // namespace
}  // namespace engine
