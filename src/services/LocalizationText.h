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

    static void Fields(engine::FieldList<LocalizationText>& f);
};
