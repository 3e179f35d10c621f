// The first manager of the run stays; the language comes from the application.
#include "services/LocalizationManager.h"

#include "platform/app/App.h"
#include "platform/core/Engine.h"

using namespace engine;

void LocalizationManager::Awake() {
    if (!instance) instance = this;
    else if (instance.Get() != this) Destroy(&gameObject());
    DontDestroyOnLoad(gameObject());
    const App* app = App::Current();
    m_Language = app ? app->Language() : SystemLanguage::Unknown;
}
