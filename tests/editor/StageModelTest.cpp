// The stage editor's model: its operations, undo and redo, stage files written as the game reads them,
// and the solver verdict it shows.
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "GameComponents.h"
#include "editor/SolverVerdict.h"
#include "editor/StageModel.h"
#include "support/GameFixture.h"
#include "support/TextFile.h"
#include "platform/data/Assets.h"
#include "platform/data/DataRewrite.h"

using editor::MissionThresholds;
using editor::MoverSettings;
using editor::PieceKind;
using editor::StageModel;

namespace {

std::string StageFile(int n) { return std::string(FD_ASSET_DIR) + "/resources/Stage/Stage" + std::to_string(n) + ".json"; }

StageModel Open(int n) {
    // A stage file is written by building it (the data rewrite): components and assets are needed.
    RegisterAllComponents();
    if (engine::Assets::Root() != FD_ASSET_DIR) engine::Assets::SetRoot(FD_ASSET_DIR);
    std::string error;
    std::optional<StageModel> m = StageModel::Read(StageFile(n), error);
    if (!m) ADD_FAILURE() << error;
    return std::move(*m);
}

int Find(const StageModel& m, const std::string& name) {
    for (int i = 0; i < m.Count(); ++i)
        if (m.Name(i) == name) return i;
    return -1;
}

}  // namespace

// Every shipped stage reads and writes back byte for byte: the editor keeps the files' format.
TEST(StageModel, ShippedStagesRoundTripToTheSameBytes) {
    const int stages = test::GameFixture::ShippedStages();
    ASSERT_GT(stages, 0);
    for (int n = 1; n <= stages; ++n) EXPECT_EQ(Open(n).Text(), test::ReadText(StageFile(n))) << "stage " << n;
}

TEST(StageModel, PlaceMoveRotateDeleteWithUndoAndRedo) {
    StageModel m = Open(5);
    const engine::Json original = m.Data();
    const int count = m.Count();

    const int placed = m.Place(PieceKind::GrabBlock, 1.0f, 12.5f);
    ASSERT_EQ(placed, count);
    EXPECT_EQ(m.Kind(placed), PieceKind::GrabBlock);
    EXPECT_EQ(m.Name(placed), "block3");  // stage 5 has block1 and block2
    EXPECT_EQ(m.PieceAt(1.2f, 12.6f), placed);

    ASSERT_TRUE(m.Move(placed, -2.5f, 7.0f));
    EXPECT_FLOAT_EQ(m.X(placed), -2.5f);
    EXPECT_FLOAT_EQ(m.Y(placed), 7.0f);
    EXPECT_EQ(m.PieceAt(1.2f, 12.6f), -1);
    ASSERT_TRUE(m.Rotate(placed, 90.0f));
    EXPECT_FLOAT_EQ(m.RotationZ(placed), 90.0f);
    EXPECT_EQ(m.PieceAt(-2.5f, 7.6f), placed);  // turned upright, the block reaches higher
    const engine::Json turned = m.Data();

    const int goal = Find(m, "goal");
    ASSERT_TRUE(m.Delete(goal));
    EXPECT_EQ(Find(m, "goal"), -1);

    // Back step by step to the file as it was, and forward again.
    ASSERT_TRUE(m.Undo());
    EXPECT_EQ(m.Data(), turned);
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(m.Undo());
    EXPECT_EQ(m.Data(), original);
    EXPECT_FALSE(m.Undo());
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(m.Redo());
    EXPECT_EQ(m.Data(), turned);
    // A new edit drops what could be redone.
    m.Undo();
    m.Move(placed, 0.0f, 3.0f);
    EXPECT_FALSE(m.CanRedo());
}

TEST(StageModel, InvalidEditsChangeNothing) {
    StageModel m = Open(5);
    const engine::Json before = m.Data();
    const int wall = Find(m, "wall");
    EXPECT_FALSE(m.Move(wall, 1, 1));  // the backdrop and the floor are not pieces
    EXPECT_FALSE(m.Delete(Find(m, "floor")));
    EXPECT_FALSE(m.Delete(-1));
    EXPECT_FALSE(m.Rotate(m.Count(), 15));
    EXPECT_FALSE(m.SetMover(Find(m, "block1"), MoverSettings{}));  // a fixed block has no mover
    EXPECT_FALSE(m.SetMission({2, 3, 4}));                       // thresholds must not rise with the stars
    EXPECT_FALSE(m.SetMission({3, 2, 0}));
    EXPECT_EQ(m.Data(), before);
    EXPECT_FALSE(m.CanUndo());
}

TEST(StageModel, MoverPatternsAndMission) {
    StageModel m = Open(5);
    const int lift = Find(m, "lift1");
    ASSERT_EQ(m.Kind(lift), PieceKind::MovingBlock);
    MoverSettings s = *m.Mover(lift);
    EXPECT_EQ(s.type, "Vertical");

    s.type = "Rotation";
    s.speed = 1.5f;
    s.rotation = "Right";
    ASSERT_TRUE(m.SetMover(lift, s));
    const engine::Json& mover = m.Data()["children"][static_cast<size_t>(lift)]["components"].back();
    EXPECT_EQ(mover["m_MoveType"], "Rotation");
    EXPECT_EQ(mover["m_Rotation"], "Right");
    EXPECT_FALSE(mover.contains("m_StraightMax"));  // only what the pattern reads

    s.type = "Horizontal";
    s.straightMin = -1.5f;
    s.straightMax = 2.5f;
    ASSERT_TRUE(m.SetMover(lift, s));
    EXPECT_EQ(m.Mover(lift)->straightMax, 2.5f);
    EXPECT_FALSE(m.Data()["children"][static_cast<size_t>(lift)]["components"].back().contains("m_Rotation"));

    ASSERT_TRUE(m.SetMission({6, 5, 3}));
    const MissionThresholds t = m.Mission();
    EXPECT_EQ(t.star1, 6);
    EXPECT_EQ(t.star2, 5);
    EXPECT_EQ(t.star3, 3);
    EXPECT_EQ(m.Data()["components"][0]["m_Mission"][0]["ClearValue"], 6);

    // A wheel (a mover carrying its block round) is picked on its lap.
    StageModel wheels = Open(10);
    const int wheel = Find(wheels, "wheel1");
    EXPECT_TRUE(wheels.IsWheel(wheel));
    EXPECT_EQ(wheels.PieceAt(wheels.X(wheel), wheels.Y(wheel) + 2.0f), wheel);  // where its block starts the lap
    EXPECT_EQ(wheels.PieceAt(wheels.X(wheel) + 3.0f, wheels.Y(wheel)), -1);
}

// The pattern key steps a block that moves itself through every pattern: at "Circle" it becomes a
// wheel carrying the block round, and back at a straight pattern a block that moves itself again.
// A file may leave out what equals the game's defaults (the data rewrite writes only what differs):
// the editor then reads what the game reads, not its own new-piece settings.
TEST(StageModel, FieldsAFileLeavesOutReadAsTheGameDefaultsThem) {
    std::optional<StageModel> m = StageModel::FromJson(engine::Json::parse(R"({
      "name": "Sparse",
      "components": [{"type": "CMission", "m_Mission": [{"ClearValue": 5, "Star1": 5}]}],
      "children": [
        {"name": "lift1", "layer": 8, "position": [1, 6, 0], "scale": [1.5, 0.5, 1],
         "components": [{"type": "Rigidbody", "isKinematic": true}, {"type": "BoxCollider", "isTrigger": true},
                        {"type": "CBlock"}, {"type": "CBlockMove", "m_MoveSpeed": 1.8, "m_StraightMax": 2}]}
      ]})"));
    ASSERT_TRUE(m);
    ASSERT_EQ(m->Kind(0), PieceKind::MovingBlock);
    const MoverSettings s = *m->Mover(0);
    EXPECT_EQ(s.type, "Vertical");
    EXPECT_FLOAT_EQ(s.speed, 1.8f);
    EXPECT_FLOAT_EQ(s.straightMin, 0.0f);
    EXPECT_FLOAT_EQ(s.straightMax, 2.0f);
    EXPECT_EQ(s.rotation, "Left");
    const MissionThresholds t = m->Mission();
    EXPECT_EQ(t.star1, 5);
    EXPECT_EQ(t.star2, 0);
    EXPECT_EQ(t.star3, 0);
}

// Each row of the piece table places an instance of its template that the editor takes for its
// kind again; a file written before the templates is saved with its pieces as their instances, and
// builds the same; a piece its template cannot express stays whole.
TEST(StageModel, PiecesAreInstancesOfTheirKindsTemplates) {
    StageModel fresh = StageModel::NewStage(61, Open(1));
    for (const editor::PieceType& type : editor::PieceTypes()) {
        const int placed = fresh.Place(type.kind, 0.0f, 20.0f);
        ASSERT_GE(placed, 0) << type.tool;
        EXPECT_EQ(fresh.Kind(placed), type.kind) << type.tool << ": its template lacks its marker " << type.marker;
        EXPECT_EQ(fresh.Data()["children"][static_cast<size_t>(placed)]["template"], type.templatePath);
        EXPECT_EQ(fresh.Name(placed).rfind(type.namePrefix, 0), 0u) << fresh.Name(placed);
    }

    const engine::Json whole = engine::Json::parse(R"({"name": "Stage61", "children": [
      {"name": "block1", "layer": 8, "position": [1, 6, 0], "scale": [2, 0.5, 1],
       "components": [{"type": "MeshRenderer", "color": [0.85, 0.55, 0.3, 1]}, {"type": "Rigidbody", "isKinematic": true, "useGravity": false},
                      {"type": "BoxCollider", "isTrigger": true, "size": [1.2, 1.6, 1.4]}, {"type": "CBlock"}]},
      {"name": "lift1", "layer": 8, "position": [3, 8, 0], "scale": [1.5, 0.5, 1],
       "components": [{"type": "MeshRenderer", "color": [0.35, 0.6, 0.9, 1]}, {"type": "Rigidbody", "isKinematic": true, "useGravity": false},
                      {"type": "BoxCollider", "isTrigger": true, "size": [1.2, 1.6, 1.4]}, {"type": "CBlock"},
                      {"type": "CBlockMove", "m_MoveSpeed": 1.8, "m_StraightMax": 2}]},
      {"name": "bumper1", "position": [0, 12, 0], "rotation": [0, 0, 90], "scale": [5, 0.5, 1],
       "components": [{"type": "MeshRenderer", "color": [0.92, 0.92, 0.95, 1]}, {"type": "Rigidbody", "isKinematic": true, "useGravity": false},
                      {"type": "BoxCollider"}, {"type": "CBlockReflect"}, {"type": "CBlockMove", "m_MoveType": "Horizontal", "m_StraightMax": 1}]},
      {"name": "odd", "layer": 8, "position": [5, 3, 0], "scale": [1.5, 0.5, 1],
       "components": [{"type": "MeshRenderer", "color": [0.85, 0.55, 0.3, 1]}, {"type": "BoxCollider", "isTrigger": true}, {"type": "CBlock"}]}
    ]})");
    std::optional<StageModel> older = StageModel::FromJson(whole);
    ASSERT_TRUE(older);
    const engine::Json& pieces = older->Data()["children"];
    EXPECT_EQ(pieces[0], engine::Json::parse(R"({"name": "block1", "template": "templates/stage/block", "position": [1, 6, 0], "scale": [2, 0.5, 1]})"));
    EXPECT_EQ(pieces[1]["template"], "templates/stage/mover");
    EXPECT_EQ(pieces[2]["template"], "templates/stage/bumper");
    EXPECT_FALSE(pieces[3].contains("template")) << "a grab block without its rigid body is no instance of the block";
    EXPECT_EQ(older->Mover(1)->type, "Vertical");
    EXPECT_TRUE(engine::DataRewrite::SameBuild(whole, engine::Json::parse(older->Text()), "resources/Stage/Stage61.json"));
}

// Older files write enums as numbers; a hand-edited one may hold a wrong type anywhere. Neither
// stops the editor: numbers read as the game reads them, wrong types as the game's defaults.
TEST(StageModel, OldNumbersAndWrongTypesReadAsTheGameWouldTakeThem) {
    std::optional<StageModel> m = StageModel::FromJson(engine::Json::parse(R"({
      "name": "Hand-edited",
      "components": [{"type": "CMission", "m_Mission": [{"Star1": "five", "Star2": 3, "Star3": 2}]}, {"type": 5}, 7],
      "children": [
        {"name": 12, "position": [1, 6, 0],
         "components": [{"type": "CBlock"}, {"type": "CBlockMove", "m_MoveType": 1, "m_MoveSpeed": "fast", "m_Rotation": 9}]},
        {"name": "wheel1", "position": [0, 9, 0],
         "components": [{"type": "CBlockMove", "m_MoveType": 2, "m_CircleRadius": 3}],
         "children": [{"name": "wheel1_block", "components": [{"type": "CBlock"}]}]}
      ]})"));
    ASSERT_TRUE(m);
    ASSERT_EQ(m->Kind(0), PieceKind::MovingBlock);
    EXPECT_EQ(m->Name(0), "");
    MoverSettings s = *m->Mover(0);
    EXPECT_EQ(s.type, "Horizontal");
    EXPECT_FLOAT_EQ(s.speed, 1.0f);
    EXPECT_EQ(s.rotation, "Left");
    s = *m->Mover(1);
    EXPECT_EQ(s.type, "Circle");
    EXPECT_FLOAT_EQ(s.circleRadius, 3.0f);
    EXPECT_TRUE(m->IsWheel(1));
    EXPECT_EQ(m->Mission().star1, 0);
    EXPECT_EQ(m->Mission().star2, 3);
    EXPECT_FALSE(m->Text().empty());
}

TEST(StageModel, EveryPatternCanBeMadeIncludingCirclesAndMovesWithRotation) {
    StageModel m = Open(5);
    const int lift = Find(m, "lift1");
    const float x = m.X(lift), y = m.Y(lift);
    const engine::Json original = m.Data()["children"][static_cast<size_t>(lift)];
    const std::string fileBefore = m.Text();
    std::string seen;
    for (int step = 0; step < 5; ++step) {
        MoverSettings s = *m.Mover(lift);
        s.type = m.NextPattern(lift);
        seen += s.type + " ";
        ASSERT_TRUE(m.SetMover(lift, s)) << s.type;
        EXPECT_EQ(m.Mover(lift)->type, s.type);
        EXPECT_EQ(m.Name(lift), "lift1");
        EXPECT_FLOAT_EQ(m.X(lift), x);
        EXPECT_FLOAT_EQ(m.Y(lift), y);
        EXPECT_EQ(m.IsWheel(lift), s.type == "Circle" || s.type == "Rotation") << s.type;  // Rotation comes after Circle
        if (s.type == "Circle") {
            const engine::Json& wheel = m.Data()["children"][static_cast<size_t>(lift)];
            ASSERT_EQ(wheel["children"].size(), 1u);
            EXPECT_EQ(wheel["children"][0]["name"], "lift1_block");
            EXPECT_EQ(wheel["children"][0]["position"], engine::Json::parse("[0.0, 0.0, 0.0]"));
            EXPECT_EQ(wheel["components"].size(), 1u) << "the wheel holds the mover alone";
            EXPECT_EQ(m.Kind(lift), PieceKind::MovingBlock);
        }
    }
    EXPECT_EQ(seen, "Horizontal Move_WithRotation Circle Rotation Vertical ");
    EXPECT_EQ(m.Text(), fileBefore) << "a block that moves itself again, and the file says so as it did";
    // Undo walks back through the wheel to the block it was.
    for (int step = 0; step < 5; ++step) ASSERT_TRUE(m.Undo());
    EXPECT_EQ(m.Data()["children"][static_cast<size_t>(lift)], original);

    // A wheel of several blocks circles or spins, and refuses a straight pattern.
    StageModel spinner = Open(13);
    int wheel = -1;
    for (int i = 0; i < spinner.Count(); ++i)
        if (spinner.IsWheel(i) && spinner.Data()["children"][static_cast<size_t>(i)]["children"].size() > 1) wheel = i;
    ASSERT_GE(wheel, 0);
    EXPECT_EQ(spinner.NextPattern(wheel), "Circle");
    MoverSettings s = *spinner.Mover(wheel);
    s.type = "Horizontal";
    EXPECT_FALSE(spinner.SetMover(wheel, s));
    EXPECT_FALSE(spinner.CanUndo());
}

// A wheel the editor made plays in the game: its block goes round the centre at the radius.
class EditorWheelInGame : public test::GameFixture {};
TEST_F(EditorWheelInGame, CirclesItsBlockRoundTheCentre) {
    StageModel m = Open(5);
    const int lift = Find(m, "lift1");
    MoverSettings s = *m.Mover(lift);
    s.type = "Circle";
    s.speed = 4.0f;
    s.circleRadius = 2.0f;
    ASSERT_TRUE(m.SetMover(lift, s));
    engine::Template piece;
    piece.path = "resources/Stage/Stage5";
    piece.root = m.Data()["children"][static_cast<size_t>(lift)];
    engine::GameObject* wheel = engine::SceneLoader::Instantiate(piece);
    engine::Transform* block = wheel->transform().GetChild(0);
    ASSERT_NE(block, nullptr);
    const engine::Vec3 centre = wheel->transform().position();
    float lowest = 1e9f, highest = -1e9f;
    for (int frame = 0; frame < 240; ++frame) {  // one lap
        Frames(1);
        const engine::Vec3 p = block->position();
        EXPECT_NEAR(glm::length(glm::vec2(p.x - centre.x, p.y - centre.y)), 2.0f, 1e-3f) << frame;
        lowest = std::min(lowest, p.y);
        highest = std::max(highest, p.y);
    }
    EXPECT_NEAR(highest - lowest, 4.0f, 0.05f);
}

TEST(StageModel, NewStageSavesAndLoadsBackTheSame) {
    test::TempDir dir;
    StageModel fresh = StageModel::NewStage(21, Open(1));
    EXPECT_EQ(fresh.Data()["name"], "Stage21");
    EXPECT_NE(Find(fresh, "wall"), -1);
    EXPECT_NE(Find(fresh, "floor"), -1);
    EXPECT_NE(Find(fresh, "goal1"), -1);
    EXPECT_FALSE(fresh.CanUndo());
    fresh.Place(PieceKind::Bumper, 0.0f, 11.0f);
    fresh.Place(PieceKind::MovingBlock, 4.0f, 6.0f);

    const std::string path = dir.str() + "/Stage21.json";
    std::string error;
    ASSERT_TRUE(fresh.Write(path, error)) << error;
    std::optional<StageModel> loaded = StageModel::Read(path, error);
    ASSERT_TRUE(loaded) << error;
    EXPECT_EQ(loaded->Text(), fresh.Text()) << "the file leaves out defaults, and reads back to the same stage";
    EXPECT_EQ(loaded->Count(), fresh.Count());
    ASSERT_TRUE(loaded->Write(path, error));
    EXPECT_EQ(test::ReadText(path), fresh.Text());

    // Damaged files are named, never taken.
    std::ofstream(dir.str() + "/broken.json") << "{\"name\": ";
    EXPECT_FALSE(StageModel::Read(dir.str() + "/broken.json", error));
    EXPECT_NE(error.find("broken.json"), std::string::npos);
    std::ofstream(dir.str() + "/list.json") << "[1, 2]";
    EXPECT_FALSE(StageModel::Read(dir.str() + "/list.json", error));
    EXPECT_FALSE(StageModel::Read(dir.str() + "/absent.json", error));
}

TEST(SolverVerdict, ReadsTheSolversLastLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"stage 21: 3 jumps, 420 frames, [w0 72deg 7.5] (321 plays, 1 frames played, 17.9 s)\n",
         "Solver: clearable, fewest jumps found 3"},
        {"stage 21: no clear found within 6 jumps (900 plays, 40.0 s)\n", "Solver: no clear found within 6 jumps"},
        {"", "Solver: no verdict (the run ended early)"},
        {"garbage\n", "Solver: no verdict (the run ended early)"},
    };
    for (const auto& [output, verdict] : cases) EXPECT_EQ(editor::SolverVerdict::FromOutput(output), verdict) << output;
}

TEST(SolverVerdict, ReadsThePersonClearRate) {
    const std::pair<const char*, const char*> cases[] = {
        {"stage 50: person clear rate 0.375 (15 of 40 attempts within 8 launches), expected attempts 2.7 (14392 plays, 1 frames, 80.5 s)\n",
         "person clear rate 0.38 (about 2.7 attempts)"},
        {"stage 9: person clear rate 0.000 (0 of 40 attempts within 5 launches), expected attempts 0.0 (10 plays, 1 frames, 2.0 s)\n",
         "person clear rate 0 (no clear in 40 attempts)"},
        {"", "person clear rate: none (the run ended early)"},
        {"stage 9: person clear rate x\n", "person clear rate: none (the run ended early)"},
    };
    for (const auto& [output, line] : cases) EXPECT_EQ(editor::SolverVerdict::PersonFromOutput(output), line) << output;
}
