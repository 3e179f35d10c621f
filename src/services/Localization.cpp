// The first entry for the run's language wins; without a manager or an entry nothing changes.
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/LocalizationImage.h"
#include "services/LocalizationManager.h"
#include "services/LocalizationText.h"

// Puts the text or sprite for the current language into the UI component on the same object, and
// offers helpers for choosing and filling strings in code.
void LocalizationText::SwitchLanguage() {
    auto* text = gameObject().GetComponent<engine::Text>();
    if (const TextInfo* entry = LocalizationManager::EntryFor(m_LanguageList); entry && text) text->text = entry->text;
}

std::string LocalizationText::Pick(const std::vector<TextInfo>& list, const std::string& fallback) {
    const TextInfo* entry = LocalizationManager::EntryFor(list);
    return entry ? entry->text : fallback;
}

std::string LocalizationText::FillIn(std::string pattern, const std::string& value) {
    // The search resumes after the inserted value, so a value that itself contains {0} is not
    // expanded again and cannot loop forever. "{0}/{0}" with "7" gives "7/7".
    for (size_t at = pattern.find("{0}"); at != std::string::npos; at = pattern.find("{0}", at + value.size()))
        pattern.replace(at, 3, value);
    return pattern;
}

void LocalizationImage::SwitchLanguage() {
    auto* image = gameObject().GetComponent<engine::Image>();
    if (const ImageInfo* entry = LocalizationManager::EntryFor(m_LanguageList); entry && image) image->sprite = entry->image;
}
