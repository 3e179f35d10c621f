// The result screen and its buttons: by name.
#include "result/RegisterResult.h"

#include "platform/data/ComponentRegistry.h"
#include "platform/ui/PersistentCall.h"
#include "result/CResult.h"
#include "result/CResultButton.h"

// Enters the two result components in the registry and makes their button handlers bindable by
// class and method name. The names are plain strings that the compiler does not check against the
// types and method pointers beside them, so a rename must change both.
void RegisterResultComponents() {
    engine::ComponentRegistry::Register<CResult>("CResult");
    engine::ComponentRegistry::Register<CResultButton>("CResultButton");
    engine::BindableMethods::Add("CResult", "ClickContinue", &CResult::ClickContinue);
    engine::BindableMethods::Add("CResultButton", "PushTitleButton", &CResultButton::PushTitleButton);
    engine::BindableMethods::Add("CResultButton", "PushRetryButton", &CResultButton::PushRetryButton);
    engine::BindableMethods::Add("CResultButton", "PushNextButton", &CResultButton::PushNextButton);
}
