// Per-language texts of the UI text on the same object; the run's language's entry is put in on the
// first frame, and the scene's own text stays when there is none.
#pragma once

#include <string>
#include <vector>

#include "platform/app/SystemLanguage.h"
#include "platform/core/Component.h"
#include "platform/data/Fields.h"

class LocalizationText : public engine::Behaviour {
public:
    struct TextInfo {
        engine::SystemLanguage language = engine::SystemLanguage::Unknown;
        std::string text;
        static void Fields(engine::FieldList<TextInfo>& f);
    };
    std::vector<TextInfo> m_LanguageList;

    void SwitchLanguage();
    void Start() override { SwitchLanguage(); }

    // The run's language's entry of a list, or the fallback.
    static std::string Pick(const std::vector<TextInfo>& list, const std::string& fallback);
    // The pattern with each "{0}" replaced by the value.
    static std::string FillIn(std::string pattern, const std::string& value);

    static void Fields(engine::FieldList<LocalizationText>& f);
};
