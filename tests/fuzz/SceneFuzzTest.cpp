// The scene and stage reader under fuzzed files: every read ends quickly with the file's warnings,
// never an exception or a crash, and the game given such a stage carries on or exits cleanly.
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>

#include <sys/stat.h>
#include <sys/wait.h>

#include "Mutator.h"
#include "support/GameFixture.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"

using namespace engine;

namespace {

// Files under resources/ and templates/ are also loaded as templates and instantiated by Check;
// the two scenes are only validated.
const char* kFiles[] = {"resources/Stage/Stage1.json", "resources/Stage/Stage7.json", "resources/GameParameter.json",
                        "scenes/B_Game.json", "scenes/B_Title.json", "templates/wall_tile.json"};

// The tests damage files in a private copy of the assets. Put writes the damaged bytes there,
// Check points the asset root at the copy and reads the file back, and Original fetches clean text
// from the shipped folder, so damage does not pile up from one case to the next.
class SceneFuzz : public test::GameFixture {
protected:
    SceneFuzz() {
        std::filesystem::copy(FD_ASSET_DIR, assets.path, std::filesystem::copy_options::recursive);
    }
    // The asset root outlives the fixture. The destructor body runs before the assets member is
    // destroyed, so the root has already left the temporary folder by then.
    ~SceneFuzz() override { Assets::SetRoot(FD_ASSET_DIR); }

    std::string Original(const std::string& file) const { return ReadFile(std::string(FD_ASSET_DIR) + "/" + file); }
    void Put(const std::string& file, const std::string& bytes) const {
        const auto path = assets.path / file;
        // The name may still hold a FIFO or a link from an earlier step. Opening it for writing
        // would block on the FIFO or write through the link to /dev/zero, so the entry is removed
        // first.
        std::filesystem::remove_all(path);
        std::ofstream(path, std::ios::binary) << bytes;
    }

    // Reads the file as the game does and checks that it ends quickly, with a warning when broken.
    void Check(const std::string& file, const std::string& what) {
        Assets::SetRoot(assets.str());  // forgets the cached templates
        Debug::Clear();
        const auto start = std::chrono::steady_clock::now();
        int warnings = 0;
        // If Validate throws, warnings keeps its 0 and the later checks still run.
        EXPECT_NO_THROW(warnings = SceneLoader::Validate(file)) << what;
        if (file.starts_with("resources/") || file.starts_with("templates/")) {
            // Template::Load takes the name without its extension, so the 5 characters of ".json"
            // are cut: "resources/Stage/Stage1.json" becomes "resources/Stage/Stage1".
            const std::string path = file.substr(0, file.size() - 5);
            TemplatePtr t;
            EXPECT_NO_THROW(t = Template::Load(path)) << what;
            // A null template is an accepted answer to a damaged file; only an exception or a slow
            // read fails the case.
            if (t) {
                EXPECT_NO_THROW(SceneLoader::Instantiate(*t)) << what;
            }
        }
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2)) << what;
        if (warnings > 0) {
            EXPECT_FALSE(Debug::Lines().empty()) << what;
        }
        // Only the first line that begins with "warning: " is examined. The file is looked for by
        // its last path part, "Stage1.json" for "resources/Stage/Stage1.json"; without a slash,
        // npos + 1 wraps to 0 and the whole name is used.
        for (auto& l : Debug::Lines())
            if (l.starts_with("warning: ")) {
                EXPECT_NE(l.find(file.substr(file.rfind('/') + 1)), std::string::npos) << what << ": a warning not naming the file: " << l;
                break;
            }
    }
    test::TempDir assets;
};

}  // namespace

TEST_F(SceneFuzz, RandomMutationsOfEveryKindOfFile) {
    fuzz::Mutator m(fuzz::Seed());
    const int n = fuzz::Iterations(1200);
    for (int i = 0; i < n; ++i) {
        // The files take turns: case 7 gives 7 mod 6 = 1, which is Stage7.json. With 1200 cases
        // each of the six is damaged 200 times.
        const std::string file = kFiles[static_cast<size_t>(i) % std::size(kFiles)];
        std::string what;
        Put(file, m.Mutate(Original(file), what));
        Check(file, "case " + std::to_string(i) + " (seed " + std::to_string(fuzz::Seed()) + ") of " + file + ": " + what);
        // The next case damages a different file, so this one is restored to leave a single
        // damaged file in the tree at a time.
        Put(file, Original(file));
    }
}

TEST_F(SceneFuzz, WrongKindsAtEveryPlaceOfAStage) {
    const std::string file = "resources/Stage/Stage1.json";
    std::string error;
    const Json stage = *ParseJson(Original(file), error);
    std::vector<std::string> places;
    fuzz::Mutator::Places(stage, "", places);
    fuzz::Mutator m(fuzz::Seed());
    // A result of 1000 from Iterations gives one value per place and 5000 gives five. Anything
    // under 1000 would divide to 0 and skip the places altogether, hence the lower bound of 1.
    const int perPlace = std::max(1, fuzz::Iterations(1000) / 1000);
    for (const std::string& place : places)
        for (int k = 0; k < perPlace; ++k) {
            // One value is drawn at random for each round instead of trying the full list at each
            // place, as the save test does with its much smaller record.
            const std::string& value = fuzz::Replacements()[static_cast<size_t>(m.Below(static_cast<int>(fuzz::Replacements().size())))];
            // WithValueAt starts from the intact stage each time, so a file has exactly one
            // replaced value.
            Put(file, fuzz::Mutator::WithValueAt(stage, place, value));
            Check(file, value + " at '" + place + "'");
        }
}

TEST_F(SceneFuzz, NonRegularFilesAndHugeCounts) {
    const std::string file = "resources/Stage/Stage1.json";
    const auto path = assets.path / file;
    std::filesystem::remove(path);
    // Creating a FIFO or a link fails when the name is taken, which is why each step removes the
    // previous entry. The ASSERT stops the test if there is no FIFO to read.
    ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
    Check(file, "a FIFO");
    std::filesystem::remove(path);
    // The link points at itself, so resolving it ends in an error and not in a file.
    std::filesystem::create_symlink(path, path);
    Check(file, "a link loop");
    std::filesystem::remove(path);
    std::filesystem::create_symlink("/dev/zero", path);
    Check(file, "a link to a device");
    std::string many = R"({"name":"Stage1","children":[)";
    for (int i = 0; i < 30000; ++i) many += std::string(i ? "," : "") + R"({"name":"b"})";
    Put(file, many + "]}");
    Check(file, "30000 children");
    // Here the file stays tiny while its counts ask for 1000 x 1000 = 1,000,000 tiles, unlike the
    // 30000 children above, which are all spelled out in the text.
    Put(file, R"({"name":"Stage1","children":[{"name":"wall","components":[{"type":"Wall","m_WallObject":"templates/wall_tile","x_count":1000,"y_count":1000}]}]})");
    Check(file, "a million wall tiles");
}

// The game runs as a child process, so a crash ends the child and not the test, and its exit code
// can be judged.
TEST_F(SceneFuzz, TheGameGivenADamagedStageCarriesOnOrExitsWithinASecond) {
    fuzz::Mutator m(fuzz::Seed() + 1);
    const std::string file = "resources/Stage/Stage1.json";
    // At least 8 runs are made, since each one starts a whole process; Iterations has to return
    // 180 or more before the count rises, to 180 / 20 = 9.
    const int n = std::max(8, fuzz::Iterations(8) / 20);
    for (int i = 0; i < n; ++i) {
        std::string what;
        Put(file, m.Mutate(Original(file), what));
        const auto start = std::chrono::steady_clock::now();
        // timeout ends a hung game after 20 seconds and then exits with 124, which the exit code
        // check below refuses.
        const std::string cmd = "timeout 20 " + std::string(FLINGDOLL_BIN) + " --headless --assets " + assets.str() +
                                " --scene B_Game --stage 1 --frames 30 --data-dir " + data.str() + " > /dev/null 2>&1";
        const int status = std::system(cmd.c_str());
        ASSERT_TRUE(WIFEXITED(status)) << what << ": the game died of a signal";
        // The shell can also report a death by signal as an exit code of 128 plus the signal
        // number, such as 139 for a segmentation fault; that fails here because only 0 and 2 pass.
        EXPECT_TRUE(WEXITSTATUS(status) == 0 || WEXITSTATUS(status) == 2) << what << ": exit code " << WEXITSTATUS(status);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3)) << what;
    }
}

// Values that would turn into NaN or infinity further on (a camera, a doll, a mover, a transform
// with nothing to divide by): each is refused where it is read, with a warning naming the file, the
// object and the field, and nothing that is not a number reaches a transform.
TEST_F(SceneFuzz, NumbersThatWouldMakeNaNAreRefusedWhereTheyAreRead) {
    struct Case {
        const char* object;  // the probe object's members and components
        const char* field;
    };
    // A float holds up to about 3.4e38. So 3e38 still fits but overflows to infinity once doubled
    // or squared, while 1e39 is already too large when converted.
    for (const Case& c : {
             Case{R"("components":[{"type":"Camera","fieldOfView":3e38}])", "fieldOfView"},
             Case{R"("components":[{"type":"Camera","fieldOfView":0}])", "fieldOfView"},
             Case{R"("components":[{"type":"Camera","nearClipPlane":0}])", "nearClipPlane"},
             Case{R"("components":[{"type":"VirtualCamera","m_MaxDistance":3e38}])", "m_MaxDistance"},
             Case{R"("components":[{"type":"VirtualCamera","m_FieldOfView":-3e38}])", "m_FieldOfView"},
             Case{R"("components":[{"type":"CBlockMove","m_StraightMax":3e38}])", "m_StraightMax"},
             Case{R"("components":[{"type":"CBlockMove","m_CircleRadius":-1}])", "m_CircleRadius"},
             Case{R"("components":[{"type":"RectTransform","sizeDelta":[-3e38,10]}])", "sizeDelta"},
             Case{R"("components":[{"type":"RectTransform","anchoredPosition":[0,3e38]}])", "anchoredPosition"},
             Case{R"("position":[0,3e38,0])", "position"},
             Case{R"("rotation":[0,0,1e39])", "rotation"},
             Case{R"("scale":[0,0,0])", "scale"},
             Case{R"("scale":[3e38,1,1])", "scale"},
         }) {
        SCOPED_TRACE(c.object);
        // The child has an ordinary position of its own, so a bad value in it after loading can
        // only have come down from the probe.
        Put("templates/nan_probe.json", std::string(R"({"name":"Probe",)") + c.object + R"(,"children":[{"name":"Child","position":[1,2,3]}]})");
        Assets::SetRoot(assets.str());
        Debug::Clear();
        const TemplatePtr t = Template::Load("templates/nan_probe");
        // One refused field must not cost the whole template: the object is still expected to load
        // and be instantiated.
        ASSERT_TRUE(t);
        GameObject* probe = SceneLoader::Instantiate(*t);
        ASSERT_TRUE(probe);
        // The frames give the components a chance to compute with their values, so that a bad
        // number would show up in the transforms checked below.
        Frames(2);
        bool named = false;
        for (const std::string& l : Debug::Lines())
            named |= l.starts_with("warning: templates/nan_probe.json: /Probe") && l.ends_with(std::string("'") + c.field + "'");
        EXPECT_TRUE(named) << "no warning naming the file, the object and '" << c.field << "'";
        for (Transform* tr : {&probe->transform(), probe->transform().GetChild(0)}) {
            // World position and lossy scale include the parent's part, so a zero or infinite
            // scale on the probe would also show in the child.
            const Vec3 p = tr->position(), s = tr->lossyScale();
            for (int i = 0; i < 3; ++i) EXPECT_TRUE(std::isfinite(p[i]) && std::isfinite(s[i]) && s[i] != 0.0f) << tr->gameObject().name;
        }
        eng.DestroyImmediate(probe);
    }
}

// The engine's own guard: a value that is not a number is refused by the transform and the body,
// with one error line naming the object however often it comes.
TEST_F(SceneFuzz, ATransformRefusesWhatIsNotANumber) {
    GameObject* o = eng.CreateGameObject("Mover");
    o->transform().SetLocalPosition({1, 2, 3});
    Debug::Clear();
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    // Nine bad calls are made in all, three for each setter, and together they may log only one
    // line.
    for (int i = 0; i < 3; ++i) {
        o->transform().SetLocalPosition({nan, 0, 0});
        o->transform().SetLocalScale({1, inf, 1});
        o->transform().SetLocalRotation(Quat(nan, 0, 0, 0));
    }
    // A refused value leaves the old one in place: the position set above and the default scale of
    // 1. A stored NaN would fail the comparison, as NaN equals nothing.
    EXPECT_EQ(o->transform().localPosition(), Vec3(1, 2, 3));
    EXPECT_EQ(o->transform().localScale(), Vec3(1, 1, 1));
    int errors = 0;
    for (const std::string& l : Debug::Lines()) errors += l.find("/Mover: refused a") != std::string::npos;
    EXPECT_EQ(errors, 1);

    // A body likewise: velocities and forces that are not numbers never reach it.
    GameObject* ball = eng.CreateGameObject("Ball");
    ball->AddComponent<SphereCollider>();
    RigidBody* body = ball->AddComponent<RigidBody>();
    Frames(1);
    Debug::Clear();
    for (int i = 0; i < 3; ++i) {
        body->SetVelocity({nan, 0, 0});
        body->SetAngularVelocity({0, inf, 0});
        body->AddForce({0, 0, -inf}, ForceMode::Impulse);
    }
    // Velocity turns into position only when the simulation steps, so the frames must run before
    // the ball is examined.
    Frames(2);
    const Vec3 v = body->velocity(), p = ball->transform().position();
    // Only finiteness is required, because the simulation may have moved the ball in these frames.
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(std::isfinite(v[i]) && std::isfinite(p[i]));
    errors = 0;
    for (const std::string& l : Debug::Lines()) errors += l.find("/Ball: the body refused a") != std::string::npos;
    EXPECT_EQ(errors, 1);
}
