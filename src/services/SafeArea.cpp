// The safe area as fractions of the screen.
#include "services/SafeArea.h"

#include "platform/core/Screen.h"
#include "platform/data/FieldList.h"

using namespace engine;

void SafeArea::Awake() {
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    // A screen with no width or height would make the divisions below meaningless; the panel then
    // keeps its anchors.
    if (!m_Panel || w <= 0.0f || h <= 0.0f) return;
    const ScreenArea s = Screen::safeArea();
    // On a screen 1000 wide, an area from x 50 with width 900 gives anchors 0.05 and 0.95.
    m_Panel->anchorMin = {s.x / w, s.y / h};
    m_Panel->anchorMax = {(s.x + s.width) / w, (s.y + s.height) / h};
}

void SafeArea::Fields(engine::FieldList<SafeArea>& f) {
    f("m_Panel", &SafeArea::m_Panel);
}
