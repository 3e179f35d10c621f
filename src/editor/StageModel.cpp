// The edited stage's data and its undoable operations.
#include "editor/StageModel.h"

#include <algorithm>
#include <cmath>

#include "game_flow/CMission.h"
#include "platform/data/Codec.h"
#include "platform/data/DataRewrite.h"
#include "platform/data/JsonText.h"
#include "platform/storage/DataFile.h"
#include "platform/storage/FileStore.h"
#include "stage_objects/CBlockMove.h"

namespace editor {

using engine::Json;

namespace {

// Holds the edited stage as one JSON tree and edits it in place, with pieces addressed by their
// index in the top-level children array. Questions about kind, mover and size look at a copy with
// the template applied, while edits write the piece's own entry, so it can stay an instance. An
// edit checks its arguments first, then calls Remember to copy the whole tree onto the undo stack,
// then changes the tree. Undo and Redo exchange whole trees, so indices and references taken
// earlier may no longer fit afterwards.
constexpr size_t kMaxStageFileBytes = 4u << 20;

// A missing key, a value that is not an array, an array too short for the axis and an element that
// is not a number all give the fallback, so a hand-edited file still reads.
float Coordinate(const Json& object, const char* key, int axis, float fallback) {
    if (!object.contains(key) || !object[key].is_array() || object[key].size() <= static_cast<size_t>(axis)) return fallback;
    const Json& v = object[key][axis];
    return v.is_number() ? v.get<float>() : fallback;
}

// The array is made a full triple before one axis is set: writing 2.5 to axis 1 of an object
// without a position, with fallback 0, gives [0, 2.5, 0].
void SetCoordinate(Json& object, const char* key, int axis, float value, float fallback) {
    if (!object.contains(key) || !object[key].is_array() || object[key].size() < 3)
        object[key] = Json::array({fallback, fallback, fallback});
    object[key][axis] = value;
}

// Keeps written numbers short: 2.5 rather than 2.4999999.
double Tidy(float value) { return std::round(static_cast<double>(value) * 1000.0) / 1000.0; }

// Returns the first match as a pointer into `object`, so the object must outlive the pointer.
// Passing a temporary is fine only for a null test.
const Json* FindComponent(const Json& object, const char* type) {
    if (!object.contains("components") || !object["components"].is_array()) return nullptr;
    for (const Json& c : object["components"])
        if (TextOr(c, "type", "") == type) return &c;
    return nullptr;
}
// The cast only gives back the write access the caller already had, since the argument itself is
// not const.
Json* FindComponent(Json& object, const char* type) {
    return const_cast<Json*>(FindComponent(static_cast<const Json&>(object), type));
}

}  // namespace

// Starts from a copy of the base stage, so whatever is not a piece carries over, as do the root's
// other members. Mission and pieces then go in through the ordinary edits.
StageModel StageModel::NewStage(int number, const StageModel& base) {
    Json root = base.root_;
    root["name"] = "Stage" + std::to_string(number);
    Json kept = Json::array();
    for (const Json& child : root["children"])
        if (KindOf(child) == PieceKind::Other) kept.push_back(child);
    root["children"] = std::move(kept);
    StageModel model(std::move(root));
    model.SetMission(MissionThresholds{});
    model.Place(PieceKind::GrabBlock, -3.0f, 5.0f);
    model.Place(PieceKind::Goal, 3.0f, 9.0f);
    // The three edits above each left an undo step; without this the user could undo a new stage
    // back to one without its goal.
    model.undo_.clear();
    return model;
}

std::optional<StageModel> StageModel::FromJson(Json root) {
    if (!root.is_object()) return std::nullopt;
    if (!root.contains("children") || !root["children"].is_array()) root["children"] = Json::array();
    // One child that is not an object rejects the whole stage, because the edits index children by
    // member name.
    for (const Json& child : root["children"])
        if (!child.is_object()) return std::nullopt;
    // An older file's pieces written out whole are saved as their templates' instances.
    return StageModel(WithInstances(std::move(root)));
}

std::optional<StageModel> StageModel::Read(const std::string& path, std::string& error) {
    const engine::DataFile file = engine::DataFile::Read(path, kMaxStageFileBytes);
    if (file.status != engine::DataFile::Status::Read) {
        error = path + ": " + (file.status == engine::DataFile::Status::Missing ? "no such file" : file.error);
        return std::nullopt;
    }
    std::optional<Json> root = engine::ParseJson(file.bytes, error);
    if (!root) {
        error = path + ": " + error;
        return std::nullopt;
    }
    std::optional<StageModel> model = FromJson(std::move(*root));
    if (!model) error = path + ": not a stage template (one object with object children)";
    return model;
}

// Written as the data rewrite writes every file a person reads: only what differs from the
// defaults, short values on one line. A stage that does not build cleanly is written whole.
std::string StageModel::Text() const {
    std::string why;
    const std::string name = TextOr(root_, "name", "Stage");
    // The reason for a refused rewrite ends up in `why` and is dropped; the caller just gets the
    // whole tree as text.
    if (std::optional<std::string> text = engine::DataRewrite::RewriteJson(root_, "resources/Stage/" + name + ".json", why))
        return *text;
    return engine::ReadableJson(root_);
}

bool StageModel::Write(const std::string& path, std::string& error) const {
    return engine::WriteWholeFileAtomic(path, Text(), &error);
}

// Relies on FromJson having put a children array in place, as a const lookup cannot add a missing
// member.
int StageModel::Count() const { return static_cast<int>(root_["children"].size()); }
// No range check here: callers test IsPiece first or pass an index they have just counted.
Json& StageModel::Child(int index) { return root_["children"][static_cast<size_t>(index)]; }
const Json& StageModel::Child(int index) const { return root_["children"][static_cast<size_t>(index)]; }

// The range test has to come first, since Kind reads the child without checking the index.
bool StageModel::IsPiece(int index) const { return index >= 0 && index < Count() && Kind(index) != PieceKind::Other; }
PieceKind StageModel::Kind(int index) const { return KindOf(Child(index)); }

// Told by shape alone: with its template applied, the piece has no scale of its own but at least
// one child. WrapInWheel builds that shape by leaving the scale out.
bool StageModel::IsWheel(int index) const {
    if (!IsPiece(index)) return false;
    const Json child = Expanded(Child(index));
    return !child.contains("scale") && child.contains("children") && !child["children"].empty();
}

// Returns a reference, hence the static empty string for a child without a name. A reference to a
// real name points into the tree and must not be kept across an edit.
const std::string& StageModel::Name(int index) const {
    static const std::string none;
    const Json& child = Child(index);
    return child.contains("name") && child["name"].is_string() ? child["name"].get_ref<const std::string&>() : none;
}

float StageModel::X(int index) const { return Coordinate(Child(index), "position", 0, 0.0f); }
float StageModel::Y(int index) const { return Coordinate(Child(index), "position", 1, 0.0f); }
float StageModel::RotationZ(int index) const { return Coordinate(Child(index), "rotation", 2, 0.0f); }

// Goes from the last child to the first, so where pieces overlap the later one in the file is
// picked.
int StageModel::PieceAt(float x, float y) const {
    for (int i = Count() - 1; i >= 0; --i) {
        if (!IsPiece(i)) continue;
        const Json child = Expanded(Child(i));
        // A wheel is picked anywhere on the square round its lap.
        const bool wheel = IsWheel(i);
        // The margin is added to the lap radius: a radius of 2 gives a square reaching 2.75 from
        // the centre each way.
        const float lap = wheel ? Mover(i).value_or(MoverSettings{}).circleRadius + 0.75f : 0.0f;
        // Half the scale, but at least 0.4, so thin pieces can still be hit: a scale of 0.5 would
        // give 0.25 and is raised to 0.4.
        const float halfW = wheel ? lap : std::max(0.4f, Coordinate(child, "scale", 0, 1.0f) * 0.5f);
        const float halfH = wheel ? lap : std::max(0.4f, Coordinate(child, "scale", 1, 1.0f) * 0.5f);
        // Turned pieces: test in the piece's own frame.
        const float a = -RotationZ(i) * 3.14159265f / 180.0f;
        const float dx = x - X(i), dy = y - Y(i);
        // Turns the pointer's offset back by the piece's angle. For a piece turned 90 degrees, an
        // offset of (1, 0) becomes (0, -1), so it is tested against the half height.
        const float lx = dx * std::cos(a) - dy * std::sin(a), ly = dx * std::sin(a) + dy * std::cos(a);
        if (std::fabs(lx) <= halfW && std::fabs(ly) <= halfH) return i;
    }
    return -1;
}

// Must run before the change and after every check that can refuse, or a refused edit would leave
// an empty undo step. The redo stack is dropped because its stages follow from a state the new
// edit departs from.
void StageModel::Remember() {
    undo_.push_back(root_);
    redo_.clear();
}

// Tries numbers from 1 against all children, pieces or not, so gaps are filled: with block1 and
// block3 present the next is block2. The kind must have a row in the piece table, which Place
// ensures by refusing Other.
std::string StageModel::FreeName(PieceKind kind) const {
    for (int n = 1;; ++n) {
        const std::string name = TypeOf(kind)->namePrefix + std::to_string(n);
        bool taken = false;
        for (int i = 0; i < Count() && !taken; ++i) taken = Name(i) == name;
        if (!taken) return name;
    }
}

int StageModel::Place(PieceKind kind, float x, float y) {
    if (kind == PieceKind::Other) return -1;
    Remember();
    root_["children"].push_back(MakePiece(kind, FreeName(kind), static_cast<float>(Tidy(x)), static_cast<float>(Tidy(y))));
    // A piece that moves starts with a new piece's pattern.
    if (Mover(Count() - 1)) WriteMover(Count() - 1, MoverSettings{});
    return Count() - 1;
}

// Only x and y are written; an existing z stays. Each call is its own undo step.
bool StageModel::Move(int index, float x, float y) {
    if (!IsPiece(index)) return false;
    Remember();
    SetCoordinate(Child(index), "position", 0, static_cast<float>(Tidy(x)), 0.0f);
    SetCoordinate(Child(index), "position", 1, static_cast<float>(Tidy(y)), 0.0f);
    return true;
}

bool StageModel::Rotate(int index, float degrees) {
    if (!IsPiece(index)) return false;
    Remember();
    // fmod keeps the sign of its input, hence the correction below: 350 + 15 gives 5, while 10 -
    // 15 gives -5 and then 355.
    float z = std::fmod(RotationZ(index) + degrees, 360.0f);
    if (z < 0) z += 360.0f;
    SetCoordinate(Child(index), "rotation", 2, static_cast<float>(Tidy(z)), 0.0f);
    return true;
}

// Pieces after the deleted one move down by one index, so a held index has to be renewed.
bool StageModel::Delete(int index) {
    if (!IsPiece(index)) return false;
    Remember();
    root_["children"].erase(static_cast<size_t>(index));
    return true;
}

// The expanded copy only answers whether the piece moves; the pointer returned leads into the
// stored entry, so that writes reach the file. It holds until the tree or that components array
// changes.
Json* StageModel::OwnMover(int index) {
    if (!IsPiece(index) || !FindComponent(Expanded(Child(index)), "CBlockMove")) return nullptr;
    Json& child = Child(index);
    if (Json* own = FindComponent(child, "CBlockMove")) return own;
    // The mover is its template's: the piece's own fields go over it.
    if (!child.contains("components") || !child["components"].is_array()) child["components"] = Json::array();
    child["components"].push_back(Json{{"type", "CBlockMove"}});
    return &child["components"].back();
}

namespace {
// A field the file leaves out reads as the game reads it: the component's own default (taken once).
const MoverSettings& MoverAsTheGameDefaultsIt() {
    static const MoverSettings defaults = [] {
        const CBlockMove fresh;
        MoverSettings s;
        // Goes through the codec in file style, the same way EnumNameOr produces names, so
        // defaults and values read from a file compare as equal strings.
        s.type = engine::Codec<CBlockMove::EnMoveType>::Write(fresh.m_MoveType, engine::WriteStyle::File).get<std::string>();
        s.speed = fresh.m_MoveSpeed;
        s.straightMin = fresh.m_StraightMin;
        s.straightMax = fresh.m_StraightMax;
        s.circleRadius = fresh.m_CircleRadius;
        s.rotation = engine::Codec<CBlockMove::EnRotate>::Write(fresh.m_Rotation, engine::WriteStyle::File).get<std::string>();
        return s;
    }();
    return defaults;
}
}  // namespace

std::optional<MoverSettings> StageModel::Mover(int index) const {
    if (!IsPiece(index)) return std::nullopt;
    // Kept in a local because `m` points into it. A field is taken from the piece, then its
    // template, then the component's default.
    const Json piece = Expanded(Child(index));
    const Json* m = FindComponent(piece, "CBlockMove");
    if (!m) return std::nullopt;
    MoverSettings s = MoverAsTheGameDefaultsIt();
    s.type = EnumNameOr<CBlockMove::EnMoveType>(*m, "m_MoveType", s.type);
    s.speed = NumberOr(*m, "m_MoveSpeed", s.speed);
    s.straightMin = NumberOr(*m, "m_StraightMin", s.straightMin);
    s.straightMax = NumberOr(*m, "m_StraightMax", s.straightMax);
    s.circleRadius = NumberOr(*m, "m_CircleRadius", s.circleRadius);
    s.rotation = EnumNameOr<CBlockMove::EnRotate>(*m, "m_Rotation", s.rotation);
    return s;
}

namespace {
// Every pattern in the order the editor steps through them; the straight ones need a block that moves itself.
const std::vector<std::string> kPatterns = {"Vertical", "Horizontal", "Move_WithRotation", "Circle", "Rotation"};
// Defined by exclusion, so a type name not in the list counts as straight.
bool Straight(const std::string& type) { return type != "Circle" && type != "Rotation"; }
constexpr const char* kWheelBlockSuffix = "_block";
}  // namespace

std::string StageModel::NextPattern(int index) const {
    const std::optional<MoverSettings> mover = Mover(index);
    if (!mover) return {};
    const bool several = IsWheel(index) && Child(index)["children"].size() > 1;
    auto at = std::find(kPatterns.begin(), kPatterns.end(), mover->type);
    for (size_t step = 1; step <= kPatterns.size(); ++step) {
        // Wraps round the list: after Rotation, at 4, comes (4 + 1) % 5 = 0, Vertical. A wheel of
        // several blocks skips the straight ones, so from Rotation it goes on to Circle.
        const std::string& next = kPatterns[(static_cast<size_t>(at - kPatterns.begin()) + step) % kPatterns.size()];
        if (!(several && Straight(next))) return next;
    }
    return mover->type;
}

// Splits one piece in two: the wheel takes the name, position and mover, and the block keeps the
// rest. Expanding first matters, since the mover may stand only in the template.
void StageModel::WrapInWheel(int index) {
    Json block = Expanded(Child(index));
    Json wheel = Json{{"name", TextOr(block, "name", "")}, {"position", block.value("position", Json::array({0.0, 0.0, 0.0}))}};
    Json kept = Json::array(), mover;
    for (Json& c : block["components"]) {
        if (TextOr(c, "type", "") == "CBlockMove") mover = std::move(c);
        else kept.push_back(std::move(c));
    }
    block["components"] = std::move(kept);
    // The mover on the wheel is also what makes KindOf still see a moving block at this index.
    wheel["components"] = Json::array({std::move(mover)});
    block["name"] = wheel["name"].get<std::string>() + kWheelBlockSuffix;
    // The block's position now counts from the wheel's centre, so zero leaves it where the wheel
    // stands.
    block["position"] = Json::array({0.0, 0.0, 0.0});
    wheel["children"] = Json::array({AsInstance(block)});
    Child(index) = std::move(wheel);
}

bool StageModel::UnwrapWheel(int index) {
    Json& wheel = Child(index);
    if (wheel["children"].size() != 1) return false;
    Json block = Expanded(wheel["children"][0]);
    // Adds the wheel's position to the block's, turning it back into a stage position: a wheel at
    // x 3 with its block at 0.5 gives 3.5.
    for (int axis = 0; axis < 3; ++axis)
        SetCoordinate(block, "position", axis,
                      static_cast<float>(Tidy(Coordinate(wheel, "position", axis, 0.0f) + Coordinate(block, "position", axis, 0.0f))), 0.0f);
    block["name"] = TextOr(wheel, "name", "");
    block["components"].push_back(*FindComponent(wheel, "CBlockMove"));
    // `wheel` refers to the stored entry, so this overwrites it; name, position and mover have to
    // be copied out before.
    wheel = AsInstance(block);
    return true;
}

bool StageModel::SetMover(int index, const MoverSettings& settings) {
    if (!Mover(index)) return false;
    // A pattern's travel or radius that the piece never had (it moved another way) starts as a new
    // piece's, never as a block that goes nowhere.
    const MoverSettings newPiece;
    MoverSettings s = settings;
    // Equal ends mean no travel: 0 and 0 become -2 and 2.
    if (Straight(s.type) && s.straightMin == s.straightMax) {
        s.straightMin = newPiece.straightMin;
        s.straightMax = newPiece.straightMax;
    }
    if (s.type == "Circle" && s.circleRadius <= 0.0f) s.circleRadius = newPiece.circleRadius;
    const bool wheel = IsWheel(index);
    // Refused before Remember, so nothing changes and no undo step is left. It also means
    // UnwrapWheel below finds exactly one block.
    if (wheel && Straight(s.type) && Child(index)["children"].size() != 1) return false;
    // The only Remember for the whole change: wrapping, unwrapping and writing the fields do not
    // call it, so one undo reverts them together.
    Remember();
    if (!wheel && s.type == "Circle") WrapInWheel(index);
    else if (wheel && Straight(s.type)) UnwrapWheel(index);
    // Comes after the reshaping, because the mover may by then sit in a different entry.
    WriteMover(index, s);
    return true;
}

void StageModel::WriteMover(int index, const MoverSettings& s) {
    // Dereferenced without a test, so callers must have made sure through Mover that the piece
    // moves.
    Json& m = *OwnMover(index);
    m["m_MoveType"] = s.type;
    m["m_MoveSpeed"] = Tidy(s.speed);
    // Only the fields the pattern reads are written.
    for (const char* key : {"m_StraightMin", "m_StraightMax", "m_CircleRadius", "m_RotDeg", "m_Rotation"}) m.erase(key);
    if (s.type == "Circle") {
        m["m_CircleRadius"] = Tidy(s.circleRadius);
        m["m_RotDeg"] = 0;
    } else if (s.type == "Rotation") {
        m["m_Rotation"] = s.rotation;
    } else {
        m["m_StraightMin"] = Tidy(s.straightMin);
        m["m_StraightMax"] = Tidy(s.straightMax);
    }
}

MissionThresholds StageModel::Mission() const {
    MissionThresholds t;
    if (const Json* mission = FindComponent(root_, "CMission"); mission && mission->contains("m_Mission") &&
                                                                 (*mission)["m_Mission"].is_array() &&
                                                                 !(*mission)["m_Mission"].empty()) {
        // Only the first mission is read. Without one, the result is MissionThresholds' own
        // defaults; with one, a missing threshold takes CMission's default instead.
        const Json& first = (*mission)["m_Mission"][0];
        const CMission::MissionData fresh;  // what the game reads for a threshold the file leaves out
        t = {fresh.Star1, fresh.Star2, fresh.Star3};
        t.star1 = static_cast<int>(NumberOr(first, "Star1", static_cast<float>(t.star1)));
        t.star2 = static_cast<int>(NumberOr(first, "Star2", static_cast<float>(t.star2)));
        t.star3 = static_cast<int>(NumberOr(first, "Star3", static_cast<float>(t.star3)));
    }
    return t;
}

bool StageModel::SetMission(const MissionThresholds& t) {
    // Fewer jumps earn more stars, so the thresholds may not rise from one star to three and the
    // last is at least 1: 4, 3, 2 passes, while 2, 3, 1 is refused.
    if (t.star3 < 1 || t.star2 < t.star3 || t.star1 < t.star2) return false;
    Remember();
    Json* mission = FindComponent(root_, "CMission");
    if (!mission) {
        if (!root_.contains("components") || !root_["components"].is_array()) root_["components"] = Json::array();
        root_["components"].push_back(Json{{"type", "CMission"}, {"m_Mission", Json::array()}});
        mission = &root_["components"].back();
    }
    Json& list = (*mission)["m_Mission"];
    // An existing first mission is kept and only its thresholds are overwritten below, so its
    // other members survive.
    if (!list.is_array() || list.empty()) list = Json::array({Json{{"MissionType", "OperationCount"}}});
    // The mission counts as cleared up to the one-star threshold.
    list[0]["ClearValue"] = t.star1;
    list[0]["Star1"] = t.star1;
    list[0]["Star2"] = t.star2;
    list[0]["Star3"] = t.star3;
    return true;
}

// Takes the newest stage of `from` and keeps the current one on `to`.
static bool StepHistory(Json& root, std::vector<Json>& from, std::vector<Json>& to) {
    if (from.empty()) return false;
    // Moves the trees rather than copying them; the current one must be put away before `root` is
    // overwritten.
    to.push_back(std::move(root));
    root = std::move(from.back());
    from.pop_back();
    return true;
}

// Undo and Redo are the same step with the stacks exchanged, so each can reverse the other until
// Remember clears the redo stack.
bool StageModel::Undo() { return StepHistory(root_, undo_, redo_); }
bool StageModel::Redo() { return StepHistory(root_, redo_, undo_); }

// With a grid of 0.5, 1.3 becomes 2.6 steps, rounds to 3 and gives 1.5. A zero or negative grid
// returns the value as it is, which also avoids dividing by zero.
float StageModel::Snap(float value, float grid) { return grid > 0 ? std::round(value / grid) * grid : value; }

}  // namespace editor
