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
    // The first entry of a per-language list (entries with a `language`) for `language`, or null.
    template <class List>
    static const typename List::value_type* EntryFor(const List& list, engine::SystemLanguage language) {
        for (const auto& entry : list)
            if (entry.language == language) return &entry;
        return nullptr;
    }
    // The same for the run's language; null without a manager.
    template <class List>
    static const typename List::value_type* EntryFor(const List& list) {
        return instance ? EntryFor(list, instance->m_Language) : nullptr;
    }

    void Awake() override;

    static void Fields(engine::FieldList<LocalizationManager>& f);
};
