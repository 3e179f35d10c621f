// Per-language sprites of the UI image on the same object; the run's language's entry is put in on
// the first frame, and the scene's own sprite stays when there is none.
#pragma once

#include <vector>

#include "platform/app/SystemLanguage.h"
#include "platform/core/Component.h"
#include "platform/data/AssetPtrs.h"
#include "platform/data/Fields.h"

class LocalizationImage : public engine::Behaviour {
public:
    struct ImageInfo {
        engine::SystemLanguage language = engine::SystemLanguage::Unknown;
        engine::SpritePtr image;
        static void Fields(engine::FieldList<ImageInfo>& f);
    };
    std::vector<ImageInfo> m_LanguageList;

    void SwitchLanguage();
    void Start() override { SwitchLanguage(); }

    static void Fields(engine::FieldList<LocalizationImage>& f);
};
