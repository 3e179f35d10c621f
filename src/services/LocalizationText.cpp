// The run's language's text put into the UI text; the field table.
#include "services/LocalizationText.h"

#include "platform/core/GameObject.h"
#include "platform/data/FieldList.h"
#include "platform/ui/Text.h"
#include "services/LocalizationManager.h"

// Finds the run's language's entry through LocalizationManager::EntryFor and either writes it into
// the Text on the same object or hands it to a caller, with a fallback when there is none. A
// separate helper fills placeholders in a pattern.
void LocalizationText::SwitchLanguage() {
    auto* text = gameObject().GetComponent<engine::Text>();
    if (const TextInfo* entry = LocalizationManager::EntryFor(m_LanguageList); entry && text) text->text = entry->text;
}

std::string LocalizationText::Pick(const std::vector<TextInfo>& list, const std::string& fallback) {
    const TextInfo* entry = LocalizationManager::EntryFor(list);
    return entry ? entry->text : fallback;
}

std::string LocalizationText::FillIn(std::string pattern, const std::string& value) {
    // The search resumes after the inserted value, so a value that itself holds "{0}" is not
    // expanded again: "{0}/{0}" with "12" gives "12/12".
    for (size_t at = pattern.find("{0}"); at != std::string::npos; at = pattern.find("{0}", at + value.size()))
        pattern.replace(at, 3, value);
    return pattern;
}

void LocalizationText::TextInfo::Fields(engine::FieldList<TextInfo>& f) {
    f("language", &TextInfo::language);
    f("text", &TextInfo::text);
}

void LocalizationText::Fields(engine::FieldList<LocalizationText>& f) {
    f("m_LanguageList", &LocalizationText::m_LanguageList);
}
