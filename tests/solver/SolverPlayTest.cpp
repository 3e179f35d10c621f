// The solver's plays against the game's own record: the state a play reads from the objects is the
// one the harness's state dump shows, and a launch continued from a game paused in its wait ends
// exactly as the launch played whole.
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "GameProcess.h"
#include "GameRunner.h"
#include "SharedWaits.h"
#include "platform/data/StateDump.h"
#include "support/DumpJson.h"

namespace {
using nlohmann::json;

constexpr int kStage = 42;  // two movers, a clear of five launches

// The stage's recorded play. One test runs it as a script, the other cuts it into launches with
// LaunchPlan::FromScript.
nlohmann::ordered_json Proof() {
    std::ifstream in(std::string(FD_TESTS_DIR) + "/play/Stage" + std::to_string(kStage) + ".json");
    return nlohmann::ordered_json::parse(in);
}

// The process id in the name keeps test processes running side by side out of each other's
// directories. Only the path is built here.
std::string Scratch(const char* name) {
    return (std::filesystem::temp_directory_path() / (std::string(name) + std::to_string(getpid()))).string();
}

// The values the solver reads, taken from the dump as the harness writes it.
struct DumpReading {
    // The defaults stand for "not there": resultStatus stays -1 until the result scene is loaded,
    // and Observe must report the same value for it.
    bool result = false;
    int playerStatus = -1, operations = 0, resultStatus = -1;
    std::vector<std::string> held;
    glm::vec2 hands{0.0f}, hips{0.0f};
    int handCount = 0;
    std::vector<std::pair<std::string, glm::vec2>> blocks;

    // Walk gathers sums and lists over the whole tree first; only then can the hands be averaged
    // and the held list be put in order. Sorting before unique matters, as unique removes only
    // neighbours: two hands on one block leave a single entry. With no hand found the sum stays
    // zero and nothing is divided.
    explicit DumpReading(const json& dump) {
        for (const json& s : dump["scenes"]) result |= s == "B_Result";
        Walk(dump["objects"]);
        if (handCount > 0) hands /= static_cast<float>(handCount);
        std::sort(held.begin(), held.end());
        held.erase(std::unique(held.begin(), held.end()), held.end());
        const json player = play_test::ComponentAt(dump["objects"], "/Player", "CPlayer");
        playerStatus = player["fields"]["m_Status"].get<int>();
        operations = player["fields"]["m_OperationCount"].get<int>();
        if (result) resultStatus = play_test::ComponentAt(dump["objects"], "/GameManager", "CGameManager")["fields"]["m_ResultStatus"].get<int>();
    }

    static glm::vec2 At(const json& o) { return {o["position"][0].get<float>(), o["position"][1].get<float>()}; }

    // Visits a parent before its children, so blocks end up in the dump's own order. The test
    // compares them index by index and relies on that.
    void Walk(const json& objects) {
        for (const json& o : objects) {
            const std::string path = o["path"].get<std::string>();
            // The rfind at position 0 is a prefix test. Skipping here also skips the object's
            // children, so a block anywhere below a wall of the stage is left out.
            if (path.rfind("/StageObject/", 0) == 0 && path.find("/wall") != std::string::npos) continue;
            for (const json& c : o["components"]) {
                if (c["type"] == "CBlock") blocks.push_back({path, At(o)});
                if (c["type"] != "CGrab") continue;
                const json& f = c["fields"];
                const int type = f["m_Type"].get<int>();
                // Types 0 and 1 add to the hands' sum, which the constructor turns into their
                // midpoint; type 4 gives the hips.
                if (type == 0 || type == 1) hands += At(o), ++handCount;
                if (type == 4) hips = At(o);
                // A limb counts as holding only if it is marked as grabbed and its collider is
                // written as a string in the dump.
                if (f["grabbed"].get<bool>() && f["otherCollider"].is_string()) held.push_back(f["otherCollider"].get<std::string>());
            }
            Walk(o["children"]);
        }
    }
};

TEST(SolverPlay, ReadsWhatTheStateDumpShowsThroughAClear) {
    const std::string data = Scratch("fd_solver_read_");
    GameProcess game(kStage, "", data);
    ASSERT_FALSE(game.error()) << *game.error();
    ASSERT_TRUE(game.SetScript(Proof()));
    // At the start, in flight, holding on, and on the result screen.
    bool sawHold = false, sawFlight = false;
    // Samples frames 30, 67, 104 and so on, and stops at the first one that shows the result.
    for (int frame = 30; frame < 2000; frame += 37) {
        game.RunTo(frame, true);
        const Outcome o = game.Observe();
        // The dump is made from the live engine between two RunTo calls, at the very frame Observe
        // has just read. That is why positions are compared for equality, without a tolerance.
        const DumpReading dump(engine::StateDump::Make(engine::Engine::Current()));
        SCOPED_TRACE("frame " + std::to_string(game.frame()));
        EXPECT_EQ(o.result, dump.result);
        EXPECT_EQ(o.resultStatus, dump.resultStatus);
        EXPECT_EQ(o.playerStatus, dump.playerStatus);
        EXPECT_EQ(o.operations, dump.operations);
        EXPECT_EQ(o.held, dump.held);
        EXPECT_EQ(o.hands, dump.hands);
        EXPECT_EQ(o.hips, dump.hips);
        // Has to stop the test on a mismatch, because the loop below indexes both lists with one
        // counter.
        ASSERT_EQ(o.blocks.size(), dump.blocks.size());
        for (size_t i = 0; i < o.blocks.size(); ++i) {
            EXPECT_EQ(o.blocks[i].path, dump.blocks[i].first);
            EXPECT_EQ(o.blocks[i].position, dump.blocks[i].second);
        }
        sawHold |= o.Holding();
        sawFlight |= o.operations > 0 && o.held.empty();
        if (o.result) break;
    }
    // Guards the comparison itself: had no sample fallen in a hold or in flight, the held lists
    // would have matched without testing anything.
    EXPECT_TRUE(sawHold && sawFlight);
    EXPECT_TRUE(game.Observe().Won());
    std::filesystem::remove_all(data);
}

TEST(SolverPlay, ALaunchContinuedFromItsPausedWaitEndsAsPlayedWhole) {
    const std::optional<LaunchPlan> route = LaunchPlan::FromScript(Proof());
    ASSERT_TRUE(route && route->launches.size() >= 2);
    GameRunner runner(kStage, 2, Scratch("fd_solver_waits_"));
    ASSERT_FALSE(runner.error()) << *runner.error();
    // From the ground (the start) and from the route's first hold, with movers under way.
    const LaunchPlan first = LaunchPlan{}.With(route->launches[0]);
    // The first launch is played to its end and its final state is kept in this snapshot. It must
    // end in a hold, or the second group of plays would not start from hanging.
    const int held = runner.NewSnapshot();
    ASSERT_TRUE(runner.Run(Play{first, first.EndFrame(), GameRunner::kStart, held, true, {}}).Holding());
    // Two starts, two waits and three angles make 12 plays. Three plays share each start and wait
    // and differ only in the launch that follows. The 125 degree one also carries a slip and a
    // shifted release, so those must survive the continuation too.
    std::vector<Play> plays;
    for (const auto& [from, plan] : {std::pair{GameRunner::kStart, LaunchPlan{}}, std::pair{held, first}})
        for (const int wait : {40, 95})
            for (const float angle : {60.0f, 90.0f, 125.0f}) {
                Launch l{wait, angle, 12.0f};
                if (angle == 125.0f) l.slip = {3.5f, -2.0f}, l.releaseShift = 2;
                const LaunchPlan p = plan.With(l);
                plays.push_back({p, p.EndFrame(), from, -1, true, {}});
            }
    // The reference: every play run whole from its own start. The -1 in each play means that no
    // snapshot is kept at its end.
    const std::vector<Outcome> whole = runner.Run(plays);
    SharedWaits waits(runner);
    waits.Pause(plays);
    std::vector<Play> continued;
    for (const Play& p : plays) {
        continued.push_back(waits.Continuing(p));
        // An unchanged start would mean that the play is simply run whole a second time, and the
        // comparison below would then prove nothing about continuing.
        EXPECT_NE(continued.back().from, p.from) << p.plan.Describe() << ": no game paused at its wait";
    }
    const std::vector<Outcome> out = runner.Run(continued);
    for (size_t i = 0; i < plays.size(); ++i) {
        EXPECT_TRUE(whole[i].valid);
        // Comparing the JSON covers every field that ToJson writes. The check on valid comes first
        // because two failed runs could also be equal.
        EXPECT_EQ(out[i].ToJson(), whole[i].ToJson()) << plays[i].plan.Describe();
    }
    // Released only now, since half of the plays start from this snapshot.
    runner.Release(held);
}
}  // namespace
