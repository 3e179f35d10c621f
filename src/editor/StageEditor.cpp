// The stage editor's input and view.
#include "editor/StageEditor.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "editor/EditorOverlay.h"
#include "editor/StagePieces.h"
#include "game_flow/CParameter.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/data/Assets.h"
#include "platform/data/SceneLoader.h"
#include "platform/data/TemplateInstance.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiLayout.h"
#include "stage_objects/CBlockMove.h"

namespace editor {

using namespace engine;

namespace {

// Turns keys, the mouse and panel actions into edits of the session's StageModel, and shows the
// stage as a copy stripped to what draws it. Open reads or makes the model and finds the scene
// objects, so it comes before Update, which reads the input each frame and passes actions to Do.
// After a change to a piece, Rebuild throws the whole view away and makes it again from the model.
// The model, selection, tool and verdict live in EditorSession and survive scene loads; this
// object keeps the scene handles, the last message and the drag under way.
constexpr const char* kSelectKey = "1";
constexpr const char* kHelpRest =
    "Click places (0.5 grid) or chooses, drag moves; Delete removes\n"
    "Q turns 15 degrees, M the mover's pattern, Z undo, Y redo\n"
    "S saves (then the solver's verdict and the person clear rate)\n"
    "P test-plays (Escape returns), R reloads the editor\n"
    "Wheel, Up/Down, PageUp/PageDown scroll the view";
// The keys' help, its first line from the piece table: "1-5 tools: Select, Block, ...".
std::string Help() {
    std::string tools = "Select";
    for (const PieceType& t : PieceTypes()) tools += std::string(", ") + t.label;
    // The range joins Select's key to that of the last table row, so it reads right only while the
    // table's keys run on in order.
    return "Keys (H hides this): " + std::string(kSelectKey) + "-" + PieceTypes().back().key + " tools: " + tools + "\n" + kHelpRest;
}
std::string StagePath(int stage) { return "resources/Stage/Stage" + std::to_string(stage) + ".json"; }

// The stage as the editor draws it: only meshes, so that nothing moves or reacts while editing.
Json ViewData(const Json& stage) {
    LoadContext quiet;
    quiet.strict = false;
    Json view = TemplateInstance::ExpandTree(stage, quiet);
    // The root loses all its components; the objects below it keep their MeshRenderer and Wall.
    view.erase("components");
    // Works down the tree, parent before children. The wheel's shift has to come before the
    // filtering, because the CBlockMove it reads is among the components dropped.
    std::function<void(Json&)> strip = [&](Json& object) {
        if (object.contains("components")) {
            // A wheel's block is drawn where its lap starts, a radius above the centre.
            for (const Json& c : object["components"])
                if (TextOr(c, "type", "") == "CBlockMove" &&
                    EnumNameOr<CBlockMove::EnMoveType>(c, "m_MoveType", "") == "Circle" && object.contains("children") &&
                    object["children"].is_array() && !object["children"].empty() && object["children"][0].is_object()) {
                    // A missing or malformed position counts as the centre, so a radius of 1.5
                    // then puts the block at y 1.5. Only the first child is shifted, and only in
                    // this copy, not in the model.
                    Json& p = object["children"][0]["position"];
                    if (!p.is_array() || p.size() != 3 || !p[0].is_number() || !p[1].is_number() || !p[2].is_number())
                        p = Json::array({0.0, 0.0, 0.0});
                    p[1] = p[1].get<double>() + NumberOr(c, "m_CircleRadius", 0.0f);
                }
            Json kept = Json::array();
            for (const Json& c : object["components"]) {
                const std::string type = TextOr(c, "type", "");
                if (type == "MeshRenderer" || type == "Wall") kept.push_back(c);
            }
            object["components"] = std::move(kept);
        }
        if (object.contains("children"))
            for (Json& child : object["children"]) strip(child);
    };
    strip(view);
    // Placed as the catalogue places them in the game.
    for (Json& child : view["children"]) {
        const std::string name = TextOr(child, "name", "");
        if (name == "wall") child["position"] = Json::array({0, 9.5, 2.1});
        if (name == "floor") child["position"] = Json::array({0, 0, 2});
    }
    return view;
}

bool Has(const StageModel& m, PieceKind kind) {
    for (int i = 0; i < m.Count(); ++i)
        if (m.Kind(i) == kind) return true;
    return false;
}

std::string Fixed(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", static_cast<double>(v));
    return buf;
}

}  // namespace

void StageEditor::Open() {
    EditorSession& s = EditorSession::Get();
    CParameter* catalogue = CParameter::FindOrMake();
    // The catalogue counts stages from 0 and the session from 1: a catalogue standing at 2 opens
    // stage 3. A stage the session already has is kept.
    if (s.stage < 1) s.stage = catalogue ? catalogue->GetStageNo() + 1 : 1;
    // A model already in the session, as after a test play, is kept with its unsaved edits and the
    // file is not read again.
    if (!s.model) {
        std::string error;
        const std::optional<std::string> file = Assets::Resolve(StagePath(s.stage), &error);
        if (file) s.model = StageModel::Read(*file, error);
        std::error_code absent;
        // symlink_status looks at the link itself, so a link whose target is gone also counts as a
        // file that is there and is not taken for a new stage.
        if (!s.model && file && std::filesystem::exists(std::filesystem::symlink_status(*file, absent))) {
            // A stage file that is there but does not read is the designer's to mend: shown as a
            // new stage, never saved over.
            s.unreadable = error;
            Debug::LogWarning("StageCreater: " + error + "; it is not saved over until it reads");
        }
        if (!s.model) {
            // A stage not made yet starts from stage 1's backdrop and floor.
            std::optional<StageModel> base;
            if (const auto first = Assets::Resolve(StagePath(1))) base = StageModel::Read(*first, error);
            // With no readable stage 1 either, the new stage is built on a bare object that has
            // only a name.
            if (!base) base = StageModel::FromJson(Json{{"name", "Stage1"}});
            s.model = StageModel::NewStage(s.stage, *base);
            message_ = s.unreadable.empty() ? "New stage " + std::to_string(s.stage)
                                            : "Stage " + std::to_string(s.stage) + " does not read: not saved over";
        } else {
            message_ = "Opened stage " + std::to_string(s.stage);
        }
    }
    // The loaded scene has its camera at its own height; scrolling by nothing puts the kept height
    // back. 0 means the view was never scrolled.
    if (s.viewY != 0.0f) Scroll(0.0f);
    // The root and the panel are looked up before Rebuild, which hangs the view under the one and
    // writes to the other.
    stageRoot_ = GameObject::Find("StageObject");
    if (GameObject* p = GameObject::Find("Canvas/Panel")) panel_ = p->GetComponent<Text>();
    Rebuild();
}

// Relies on Rebuild adding the overlay objects after the model's children, so that a model index
// is also a child index. Gives null when there is no view or no such child.
GameObject* StageEditor::ViewOf(int index) const {
    if (!view_) return nullptr;
    Transform* t = view_->transform().GetChild(index);
    return t ? &t->gameObject() : nullptr;
}

void StageEditor::Rebuild() {
    EditorSession& s = EditorSession::Get();
    // Removed at once, not at the end of the frame, so the old view and the new one are never in
    // the scene together.
    if (view_) DestroyImmediate(view_);
    view_ = nullptr;
    if (s.model) {
        Template shown;
        shown.path = StagePath(s.stage);
        shown.root = ViewData(s.model->Data());
        Json& pieces = shown.root["children"];
        // The frame goes in as a child of the chosen piece in the copied data; the model never
        // holds it.
        if (s.model->IsPiece(s.selected) && pieces[static_cast<size_t>(s.selected)].is_object()) {
            Json& chosen = pieces[static_cast<size_t>(s.selected)];
            if (!chosen["children"].is_array()) chosen["children"] = Json::array();
            chosen["children"].push_back(SelectionFrame());
        }
        for (Json& o : OverlayObjects(*s.model, kGrid)) pieces.push_back(std::move(o));
        view_ = SceneLoader::Instantiate(shown, stageRoot_ ? &stageRoot_->transform() : nullptr);
    }
    // An edit such as an undo can leave the selection on an index that is no longer a piece. It is
    // dropped here, before the panel reads it.
    if (!s.model || !s.model->IsPiece(s.selected)) s.selected = -1;
    ShowPanel();
}

// An empty message keeps the last one on the panel; callers pass a single space to blank it. The
// message is stored even when there is no panel or the help is covering it, so it shows at the
// next full draw.
void StageEditor::ShowPanel(const std::string& message) {
    if (!message.empty()) message_ = message;
    if (!panel_) return;
    const EditorSession& s = EditorSession::Get();
    if (!s.model) return;
    const StageModel& m = *s.model;
    if (help_) {
        panel_->text = Help();
        return;
    }
    std::string text = "Stage " + std::to_string(s.stage) + "   tool: " + (s.tool ? s.tool->tool : "Select") + "   (H: keys)";
    const MissionThresholds t = m.Mission();
    text += "\nStars: 3 at <= " + std::to_string(t.star3) + ", 2 at <= " + std::to_string(t.star2) +
            ", 1 at <= " + std::to_string(t.star1) + " jumps";
    if (m.IsPiece(s.selected)) {
        text += "\n" + m.Name(s.selected) + " at (" + Fixed(m.X(s.selected)) + ", " + Fixed(m.Y(s.selected)) +
                ") turned " + Fixed(m.RotationZ(s.selected));
        if (const auto mv = m.Mover(s.selected)) {
            text += "\n" + mv->type + " speed " + Fixed(mv->speed);
            if (mv->type == "Circle") text += " radius " + Fixed(mv->circleRadius);
            else if (mv->type == "Rotation") text += " " + mv->rotation;
            else text += " from " + Fixed(mv->straightMin) + " to " + Fixed(mv->straightMax);
        }
    }
    if (!message_.empty()) text += "\n" + message_;
    if (!s.verdict.Line().empty()) text += "\n" + s.verdict.Line();
    // Update compares against this to redraw the panel only when the solver's line has changed.
    shownVerdict_ = s.verdict.Line();
    panel_->text = text;
}

// Leaves x and y untouched when there is no main camera. The depth assumes a camera looking along
// +z from a negative z: one at z -20 has the play plane 20 units ahead.
bool StageEditor::PointerOnPlane(Vec2 screen, float& x, float& y) const {
    Camera* cam = Camera::main();
    if (!cam) return false;
    const float depth = -cam->gameObject().transform().position().z;  // the play plane is z = 0
    const Vec3 p = cam->ScreenToWorldPoint(Vec3(screen.x, screen.y, depth));
    x = p.x;
    y = p.y;
    return true;
}

void StageEditor::Scroll(float units) {
    Camera* cam = Camera::main();
    if (!cam) return;
    EditorSession& s = EditorSession::Get();
    Transform& t = cam->gameObject().transform();
    // The first scroll starts from the scene's own camera height, later ones from the kept height.
    // A camera at y 10 scrolled by 2 gives 12, unless the limits cut it.
    const float from = s.viewY != 0.0f ? s.viewY : t.position().y;
    s.viewY = std::clamp(from + units, kViewLowest, kViewHighest);
    t.SetPosition({t.position().x, s.viewY, t.position().z});
}

void StageEditor::ChooseTool(int number) {
    if (number < 0 || number > static_cast<int>(PieceTypes().size())) return;
    // 0 is Select and n is table row n - 1, so 1 is the first piece type. The session keeps this
    // pointer across scene loads, so the table must stay where it is in memory.
    const PieceType* tool = number == 0 ? nullptr : &PieceTypes()[static_cast<size_t>(number - 1)];
    EditorSession::Get().tool = tool;
    ShowPanel(!tool ? "Click a piece to choose it, drag to move it" : std::string("Click to place: ") + tool->tool);
}

void StageEditor::Update() {
    EditorSession& s = EditorSession::Get();
    if (!s.model) return;
    StageModel& m = *s.model;
    // Polled before any input is handled, so a finished run is picked up in every frame that has a
    // model.
    s.verdict.Poll();
    if (s.verdict.Line() != shownVerdict_) ShowPanel();
    if (Input::GetKeyDown("H")) {
        help_ = !help_;
        ShowPanel();
    }

    if (Input::GetKeyDown(kSelectKey)) ChooseTool(0);
    for (size_t row = 0; row < PieceTypes().size(); ++row)
        if (Input::GetKeyDown(PieceTypes()[row].key)) ChooseTool(static_cast<int>(row) + 1);
    static const std::pair<const char*, Action> actionKeys[] = {
        {"Delete", Action::Delete}, {"Backspace", Action::Delete}, {"Q", Action::Rotate}, {"M", Action::Pattern},
        {"Z", Action::Undo}, {"Y", Action::Redo}, {"P", Action::TestPlay}, {"S", Action::Save}};
    for (const auto& [key, action] : actionKeys)
        if (Input::GetKeyDown(key)) Do(action);
    // The P key may have started a test play just above; the editor scene is on its way out, so
    // the rest of the input is left alone.
    if (EditorSession::Get().TestPlaying()) return;

    // Tall stages: the wheel and the arrow keys scroll the view.
    float scroll = Input::mouseScrollDelta() * 2.0f;
    static const std::pair<const char*, float> scrollKeys[] = {{"Up", 2.0f}, {"Down", -2.0f}, {"PageUp", 8.0f}, {"PageDown", -8.0f}};
    for (const auto& [key, units] : scrollKeys)
        if (Input::GetKeyDown(key)) scroll += units;
    if (scroll != 0.0f) Scroll(scroll);

    float x = 0, y = 0;
    // A press over the UI belongs to its buttons and must not also place or choose a piece behind
    // them.
    if (Input::GetMouseButtonDown(0) && !UiLayout::IsPointerOverUi(0) && PointerOnPlane(Input::mousePosition(), x, y)) {
        const int hit = m.PieceAt(x, y);
        if (hit >= 0) {
            if (hit != s.selected) s.selected = hit, Rebuild();
            dragging_ = true;
            dragMoved_ = false;
            // The offset from pointer to piece centre keeps the piece from jumping to the pointer.
            // Grabbed at 2.3, a piece at 2.0 has an offset of -0.3; with the pointer at 3.4 that
            // gives 3.1, which snaps to 3.0 on the 0.5 grid.
            grabDx_ = m.X(hit) - x;
            grabDy_ = m.Y(hit) - y;
            dragX_ = m.X(hit);
            dragY_ = m.Y(hit);
            ShowPanel(" ");
        } else if (s.tool) {
            // Checked by kind over the whole stage before placing, so the model is not touched
            // when the piece is refused.
            if (s.tool->onePerStage && Has(m, s.tool->kind))
                return ShowPanel(std::string("A stage has one ") + s.tool->namePrefix + ": move the one it has, or delete it first");
            s.selected = m.Place(s.tool->kind, StageModel::Snap(x, kGrid), StageModel::Snap(y, kGrid));
            Rebuild();
            ShowPanel("Placed " + m.Name(s.selected));
        } else {
            if (s.selected >= 0) s.selected = -1, Rebuild();
            ShowPanel(" ");
        }
    }
    if (dragging_ && Input::GetMouseButton(0) && PointerOnPlane(Input::mousePosition(), x, y)) {
        const float nx = StageModel::Snap(x + grabDx_, kGrid), ny = StageModel::Snap(y + grabDy_, kGrid);
        if (nx != dragX_ || ny != dragY_) {
            dragX_ = nx;
            dragY_ = ny;
            dragMoved_ = true;
            // During the drag only the view object moves, and its z is kept. The model gets a
            // single Move on release, and the grid and mover paths are not redrawn until the
            // Rebuild that follows.
            if (GameObject* piece = ViewOf(s.selected)) {
                Vec3 p = piece->transform().localPosition();
                piece->transform().SetLocalPosition(Vec3(nx, ny, p.z));
            }
        }
    }
    if (dragging_ && Input::GetMouseButtonUp(0)) {
        dragging_ = false;
        // dragMoved_ keeps a click on a piece that already sits on the grid from reaching the
        // model as a move.
        if (dragMoved_ && m.Move(s.selected, dragX_, dragY_)) {
            Rebuild();
            ShowPanel("Moved " + m.Name(s.selected));
        }
    }
}

void StageEditor::Do(Action action) {
    EditorSession& s = EditorSession::Get();
    // Panel buttons and keys both come through here, so this guard covers either while a test play
    // holds the model's data.
    if (!s.model || s.TestPlaying()) return;
    StageModel& m = *s.model;
    const int i = s.selected;
    std::optional<MoverSettings> mover = m.Mover(i);
    // Edits a copy of the mover's settings and hands it back whole, so the model sees one change
    // per action. While edit runs, the model still holds the old settings, which is what
    // NextPattern reads.
    auto changeMover = [&](auto edit) {
        if (!mover) return ShowPanel("Choose a moving block first");
        edit(*mover);
        m.SetMover(i, *mover);
        Rebuild();
    };
    switch (action) {
        case Action::Delete:
            if (m.Delete(i)) {
                s.selected = -1;
                Rebuild();
                ShowPanel("Deleted");
            }
            return;
        case Action::Rotate:
            if (m.Rotate(i, 15.0f)) Rebuild();
            return;
        case Action::Pattern:
            return changeMover([&](MoverSettings& mv) {
                mv.type = m.NextPattern(i);
                // Rotation's speed is degrees a frame, the others' seconds a travel or a lap.
                if (mv.type == "Rotation" && mv.speed > 5.0f) mv.speed = 1.0f;
                // The old speed is kept unless it would be out of scale for the new pattern. A
                // Rotation at 1.0 becomes a Circle at 4.0 or a Vertical at 2.4, while a Vertical
                // at 2.4 stays at 2.4 as a Circle.
                if (mv.type == "Circle" && mv.speed < 2.0f) mv.speed = 4.0f;
                if (mv.type == "Vertical" && mv.speed < 1.5f) mv.speed = 2.4f;
            });
        case Action::RangeUp:
        case Action::RangeDown:
            return changeMover([&](MoverSettings& mv) {
                const float d = action == Action::RangeUp ? 0.5f : -0.5f;
                // The radius stops shrinking at 0.5. A Rotation has no range, so either range
                // action flips its direction.
                if (mv.type == "Circle") mv.circleRadius = std::max(0.5f, mv.circleRadius + d);
                else if (mv.type == "Rotation") mv.rotation = mv.rotation == "Left" ? "Right" : "Left";
                else {
                    // Both ends move, so a step changes the travel by 1.0: 0 to 2 widens to -0.5
                    // to 2.5, and narrowing brings it back. The lower end never rises above 0 and
                    // the travel never falls below 0.5. The upper end is worked out first because
                    // the lower one is limited by its new value.
                    mv.straightMax = std::max(mv.straightMin + 0.5f, mv.straightMax + d);
                    mv.straightMin = std::min(0.0f, std::min(mv.straightMax - 0.5f, mv.straightMin - d));
                }
            });
        case Action::SpeedUp:
        case Action::SpeedDown:
            return changeMover([&](MoverSettings& mv) {
                // Seconds per travel: a faster block takes less.
                const float d = mv.type == "Rotation" ? 0.5f : -0.2f;
                // Speeding up takes a Vertical from 2.4 to 2.2 but a Rotation from 1.0 to 1.5. The
                // floor of 0.2 keeps the value above zero: slowing a Rotation from 0.5 gives 0.2,
                // not 0.
                mv.speed = std::max(0.2f, mv.speed + (action == Action::SpeedUp ? d : -d));
            });
        case Action::Undo:
            if (m.Undo()) Rebuild(), ShowPanel("Undone");
            return;
        case Action::Redo:
            if (m.Redo()) Rebuild(), ShowPanel("Redone");
            return;
        case Action::StarsDown:
        case Action::StarsUp: {
            const int d = action == Action::StarsUp ? 1 : -1;
            MissionThresholds t = m.Mission();
            // All three limits shift together, so the gaps between them stay the same. They are
            // not drawn on the stage, so the panel alone is refreshed.
            if (m.SetMission({t.star1 + d, t.star2 + d, t.star3 + d})) ShowPanel(" ");
            return;
        }
        case Action::TestPlay:
            // An empty answer means the play has started and the game scene is loading; otherwise
            // the reason goes on the panel.
            if (const std::string why = s.StartTestPlay(); !why.empty()) ShowPanel(why);
            return;
        case Action::Save:
            Save();
            return;
    }
}

void StageEditor::Save() {
    EditorSession& s = EditorSession::Get();
    std::string error;
    if (!s.unreadable.empty()) {
        Debug::LogWarning("StageCreater: not saved: " + s.unreadable);
        ShowPanel("Not saved: " + StagePath(s.stage) + " does not read; mend or remove it first");
        return;
    }
    const std::optional<std::string> file = Assets::Resolve(StagePath(s.stage), &error);
    if (file && s.model->Write(*file, error)) {
        Debug::Log("StageCreater: saved " + *file);
        // Started only after the write has succeeded, because the solver reads the stage from
        // disk. It comes before ShowPanel so that the "working" line appears with the saved
        // message.
        s.verdict.Start(s.stage, Assets::Root());
        // A missing goal is pointed out but does not stop the save, so half-made stages can be
        // kept.
        ShowPanel("Saved " + StagePath(s.stage) + (Has(*s.model, PieceKind::Goal) ? "" : " (it has no goal yet)"));
    } else {
        Debug::Log("StageCreater: could not save stage " + std::to_string(s.stage) + ": " + error);
        ShowPanel("Not saved: " + error);
    }
}

}  // namespace editor
