// Finds the game's fonts by path (first existing candidate wins) and loads them once.
#include "platform/text/FontLibrary.h"

#include <filesystem>
#include <stdexcept>

namespace engine {

namespace {

struct KnownFace {
    const char* fileName;                  // looked for in the extra folders
    std::vector<const char*> systemPaths;  // Debian's locations, in order of preference
};

// The tables are function statics, built on the first call and kept, so the returned reference
// stays valid. Regular leaves the switch and shares the last return with any value outside the
// enumerators.
const KnownFace& Known(FontFace face) {
    static const KnownFace regular{"DejaVuSans.ttf", {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"}};
    static const KnownFace bold{"DejaVuSans-Bold.ttf", {"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"}};
    // Noto Sans CJK JP is the first face of Debian's collections; IPA Gothic (no bold) if it is missing.
    static const KnownFace japanese{"NotoSansCJKjp-Regular.otf",
                                    {"/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
                                     "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf",
                                     "/usr/share/fonts/truetype/fonts-japanese-gothic.ttf"}};
    static const KnownFace japaneseBold{"NotoSansCJKjp-Bold.otf",
                                        {"/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc",
                                         "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf",
                                         "/usr/share/fonts/truetype/fonts-japanese-gothic.ttf"}};
    switch (face) {
        case FontFace::Bold: return bold;
        case FontFace::Japanese: return japanese;
        case FontFace::JapaneseBold: return japaneseBold;
        case FontFace::Regular: break;
    }
    return regular;
}

// The words complete the "no ... found" message that FirstExisting throws.
const char* Describe(FontFace face) {
    switch (face) {
        case FontFace::Bold: return "bold font";
        case FontFace::Japanese: return "Japanese font";
        case FontFace::JapaneseBold: return "bold Japanese font";
        case FontFace::Regular: break;
    }
    return "regular font";
}

}  // namespace

FontLibrary::FontLibrary(std::vector<std::string> folders) : folders_(std::move(folders)) {}

// The given folders come before the system paths, so a font shipped with the game wins over an
// installed one. With folders a and b, Bold gives a/DejaVuSans-Bold.ttf, b/DejaVuSans-Bold.ttf,
// then Debian's path.
std::vector<std::string> FontLibrary::Candidates(FontFace face) const {
    const KnownFace& known = Known(face);
    std::vector<std::string> out;
    for (const auto& folder : folders_) out.push_back((std::filesystem::path(folder) / known.fileName).string());
    for (const char* path : known.systemPaths) out.emplace_back(path);
    return out;
}

std::string FontLibrary::FirstExisting(const std::vector<std::string>& candidates, std::string_view what) {
    std::string tried;
    for (const auto& path : candidates) {
        std::error_code error;
        // With the error_code overload, a path that cannot be examined counts as not found and the
        // search goes on instead of throwing. A folder that bears the font's name is passed over
        // too.
        if (std::filesystem::is_regular_file(path, error)) return path;
        tried += "\n  " + path;
    }
    throw std::runtime_error("FontLibrary: no " + std::string(what) + " found; tried:" +
                             (tried.empty() ? std::string(" (no candidates)") : tried) +
                             "\n(tools/deps.sh installs fonts-dejavu-core and fonts-noto-cjk)");
}

std::string FontLibrary::Find(FontFace face) const { return FirstExisting(Candidates(face), Describe(face)); }

// Returns the one shared Font for a face, loading it on first use; a missing file throws from
// Find. Get(Regular) also loads Japanese through a nested call, which goes no deeper because the
// Japanese faces take no fallback here. A later Get(Japanese) returns that same object.
std::shared_ptr<Font> FontLibrary::Get(FontFace face) {
    if (auto it = loaded_.find(face); it != loaded_.end()) return it->second;
    std::shared_ptr<Font> font = Font::Load(Find(face));
    // Latin faces fall back to the Japanese face of their weight.
    if (face == FontFace::Regular) font->AddFallback(Get(FontFace::Japanese));
    if (face == FontFace::Bold) font->AddFallback(Get(FontFace::JapaneseBold));
    // Stored only once its fallback is attached: if the Japanese face cannot be loaded, the
    // exception leaves the Latin face out of loaded_, and the next call tries again from the
    // start.
    loaded_[face] = font;
    return font;
}

}  // namespace engine
