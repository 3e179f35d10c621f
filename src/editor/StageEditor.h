// The stage editor's screen: shows the edited stage (without its behaviours), turns mouse and keys into
// operations on the session's stage model, and writes the status panel.
#pragma once

#include <string>

#include "editor/EditorSession.h"
#include "platform/core/Math.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace editor {

// The toolbar's actions, by the number its buttons pass.
enum class Action : int {
    Delete = 0, Rotate, Pattern, RangeUp, RangeDown, SpeedUp, SpeedDown,
    Undo, Redo, StarsDown, StarsUp, TestPlay, Save
};

class StageEditor {
public:
    static constexpr float kGrid = 0.5f;
    // The camera's height range when scrolled (the wheel, Up/Down, PageUp/PageDown), in world units.
    static constexpr float kViewLowest = 9.5f, kViewHighest = 50.0f;

    // Opens the session's stage (`stage`, or the catalogue's current one when 0) and shows it.
    void Open();
    // One frame of input.
    void Update();

    // By the number the toolbar's buttons pass: 0 Select, n the n-th row of the piece table.
    void ChooseTool(int number);
    void Do(Action action);

private:
    bool PointerOnPlane(engine::Vec2 screen, float& x, float& y) const;
    // Moves the camera up (or down, negative) and keeps the height for the session.
    void Scroll(float units);
    void Rebuild();
    void ShowPanel(const std::string& message = {});
    engine::GameObject* ViewOf(int index) const;
    void Save();

    engine::GameObject* stageRoot_ = nullptr;  // the holder "StageObject"
    engine::GameObject* view_ = nullptr;       // the stage as drawn
    engine::Text* panel_ = nullptr;
    bool dragging_ = false;
    bool dragMoved_ = false;
    float grabDx_ = 0, grabDy_ = 0;  // pointer to piece centre when the drag began
    float dragX_ = 0, dragY_ = 0;    // the piece's snapped place during a drag
    std::string message_;
    std::string shownVerdict_;
    bool help_ = false;  // the panel shows the keys
};

}  // namespace editor
