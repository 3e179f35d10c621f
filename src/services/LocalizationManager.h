// The run's language: the device's system language, read once when the first manager is made.
// Persistent; a later copy removes its own object.
#pragma once

#include "platform/app/SystemLanguage.h"
#include "platform/core/Component.h"
#include "platform/data/Fields.h"

class LocalizationManager : public engine::Behaviour {
public:
    static inline engine::Ref<LocalizationManager> instance;
    engine::SystemLanguage m_Language = engine::SystemLanguage::Unknown;

    engine::SystemLanguage GetLanguage() const { return m_Language; }

    void Awake() override;

    static void Fields(engine::FieldList<LocalizationManager>& f);
};
