// The first manager of the run stays; the language comes from the application.
#include "services/LocalizationManager.h"

#include "platform/app/App.h"
#include "platform/core/Engine.h"
#include "platform/data/FieldList.h"

using namespace engine;

void LocalizationManager::Awake() {
    if (!instance) instance = this;
    else if (instance.Get() != this) Destroy(&gameObject());
    DontDestroyOnLoad(gameObject());
    const App* app = App::Current();
    m_Language = app ? app->Language() : SystemLanguage::Unknown;
}

void LocalizationManager::Fields(engine::FieldList<LocalizationManager>& f) {
    f("m_Language", &LocalizationManager::m_Language);
}
