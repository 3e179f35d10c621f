// LocalizationText's field table.
#include "services/LocalizationText.h"

#include "platform/data/FieldList.h"

void LocalizationText::TextInfo::Fields(engine::FieldList<TextInfo>& f) {
    f("language", &TextInfo::language);
    f("text", &TextInfo::text);
}

void LocalizationText::Fields(engine::FieldList<LocalizationText>& f) {
    f("m_LanguageList", &LocalizationText::m_LanguageList);
}
