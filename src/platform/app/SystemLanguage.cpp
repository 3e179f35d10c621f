// ISO 639-1 codes of the listed languages.
#include "platform/app/SystemLanguage.h"

#include <array>
#include <utility>

namespace engine {

// Finds a language by scanning a small fixed table and comparing the text exactly. "ja" gives
// Japanese, while "JA", "ja-JP" and an empty string match no entry and give Unknown, so callers
// must reduce a locale name first.
SystemLanguage SystemLanguageOfCode(const std::string& code) {
    static constexpr std::array<std::pair<const char*, SystemLanguage>, 11> kCodes{{
        {"en", SystemLanguage::English}, {"ja", SystemLanguage::Japanese}, {"zh", SystemLanguage::Chinese},
        {"ko", SystemLanguage::Korean}, {"fr", SystemLanguage::French}, {"de", SystemLanguage::German},
        {"it", SystemLanguage::Italian}, {"es", SystemLanguage::Spanish}, {"pt", SystemLanguage::Portuguese},
        {"ru", SystemLanguage::Russian}, {"nl", SystemLanguage::Dutch},
    }};
    for (const auto& [iso, language] : kCodes)
        if (code == iso) return language;
    return SystemLanguage::Unknown;
}

}  // namespace engine
