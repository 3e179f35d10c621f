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
    // The run's language is `language` (false while there is no manager).
    static bool RunsIn(engine::SystemLanguage language) { return instance && instance->m_Language == language; }
    // The first entry of a per-language list for the run's language; none without a manager or an entry.
    template <class List>
    static const typename List::value_type* EntryFor(const List& list) {
        if (!instance) return nullptr;
        for (const auto& entry : list)
            if (entry.language == instance->m_Language) return &entry;
        return nullptr;
    }

    void Awake() override;

    static void Fields(engine::FieldList<LocalizationManager>& f);
};
