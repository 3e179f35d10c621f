// The first entry for the run's language wins; without a manager or an entry nothing changes.
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/LocalizationImage.h"
#include "services/LocalizationManager.h"
#include "services/LocalizationText.h"

namespace {
template <class List>
const typename List::value_type* EntryFor(const List& list) {
    const LocalizationManager* manager = LocalizationManager::instance.Get();
    if (!manager) return nullptr;
    for (const auto& entry : list)
        if (entry.language == manager->GetLanguage()) return &entry;
    return nullptr;
}
}  // namespace

void LocalizationText::SwitchLanguage() {
    auto* text = gameObject().GetComponent<engine::Text>();
    if (const TextInfo* entry = EntryFor(m_LanguageList); entry && text) text->text = entry->text;
}

std::string LocalizationText::Pick(const std::vector<TextInfo>& list, const std::string& fallback) {
    const TextInfo* entry = EntryFor(list);
    return entry ? entry->text : fallback;
}

std::string LocalizationText::FillIn(std::string pattern, const std::string& value) {
    for (size_t at = pattern.find("{0}"); at != std::string::npos; at = pattern.find("{0}", at + value.size()))
        pattern.replace(at, 3, value);
    return pattern;
}

void LocalizationImage::SwitchLanguage() {
    auto* image = gameObject().GetComponent<engine::Image>();
    if (const ImageInfo* entry = EntryFor(m_LanguageList); entry && image) image->sprite = entry->image;
}
