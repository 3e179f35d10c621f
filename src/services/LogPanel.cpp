// F2 switches the log's canvas.
#include "services/LogPanel.h"

#include "platform/core/Engine.h"
#include "platform/data/FieldList.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"

using namespace engine;

void LogPanel::Awake() {
    // The check comes before the assignment, so a second panel leaves instance pointing at the
    // first one.
    if (instance && instance.Get() != this) {
        Destroy(&gameObject());
        return;
    }
    instance = this;
    DontDestroyOnLoad(gameObject());
}

void LogPanel::Update() {
    if (!Input::GetKeyDown("F2")) return;
    // Switching the canvas leaves this component running, so Update can still catch the next F2.
    if (auto* canvas = gameObject().GetComponent<Canvas>()) canvas->SetEnabled(!canvas->enabled());
}

void LogPanel::Fields(engine::FieldList<LogPanel>&) {}
