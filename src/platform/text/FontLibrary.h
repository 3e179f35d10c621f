// Finds the game's fonts by path (first existing candidate wins) and loads them once.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text/Font.h"

namespace engine {

enum class FontFace { Regular, Bold, Japanese, JapaneseBold };

class FontLibrary {
public:
    // Folders searched first (say the assets' fonts folder), for the same file names as the system paths.
    explicit FontLibrary(std::vector<std::string> folders = {});

    // Every path tried for a face, in order.
    std::vector<std::string> Candidates(FontFace face) const;
    // The first candidate that exists; throws std::runtime_error naming every path tried.
    std::string Find(FontFace face) const;
    static std::string FirstExisting(const std::vector<std::string>& candidates, std::string_view what);

    // The face with the Japanese face of its weight as its fallback (a Japanese face alone).
    // Loaded on first use and shared after; throws like Find.
    std::shared_ptr<Font> Get(FontFace face);

private:
    std::vector<std::string> folders_;
    std::map<FontFace, std::shared_ptr<Font>> loaded_;
};

}  // namespace engine
