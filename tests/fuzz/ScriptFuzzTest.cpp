// The input-script reader under fuzzed scripts: every parse ends quickly with the script or a
// reason, never an exception, and never expands into unbounded work.
#include <chrono>
#include <fstream>

#include <gtest/gtest.h>

#include "Mutator.h"
#include "platform/input/ScriptedInput.h"

using namespace engine;

namespace {

// Solution reads a stage script whole; the first test mutates that text at random, while the
// second puts replacement values into a small script that uses four event types. Both hand their
// texts to Check, which judges each outcome. Check parses into a fresh Input and ScriptedInput, so
// no case inherits state from the one before.
std::string Solution() {
    std::ifstream in(std::string(FD_SOURCE_DIR) + "/tests/play/Stage3.json", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void Check(const std::string& text, const std::string& what) {
    Input input;
    ScriptedInput script(input);
    const auto start = std::chrono::steady_clock::now();
    std::optional<std::string> error;
    // If Parse throws, the assignment never happens and error stays empty, so the frame limit
    // below is checked as well.
    EXPECT_NO_THROW(error = script.Parse(text)) << what;
    if (error) {
        EXPECT_FALSE(error->empty()) << what;
    } else {
        EXPECT_LE(script.LastFrame(), ScriptedInput::kMaxFrame) << what;
    }
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2)) << what;
}

}  // namespace

TEST(ScriptFuzz, RandomMutations) {
    fuzz::Mutator m(fuzz::Seed());
    const std::string solution = Solution();
    // A file that cannot be opened reads as an empty string, so the test stops here instead of
    // mutating nothing.
    ASSERT_FALSE(solution.empty());
    const int n = fuzz::Iterations(3000);
    for (int i = 0; i < n; ++i) {
        std::string what;
        const std::string text = m.Mutate(solution, what);
        Check(text, "case " + std::to_string(i) + " (seed " + std::to_string(fuzz::Seed()) + "): " + what);
    }
}

TEST(ScriptFuzz, EveryMemberOfEveryKind) {
    const std::string events = R"([{"frame":1,"type":"touch","id":0,"phase":"began","x":3,"y":4},
        {"frame":2,"type":"drag","id":1,"from":[1,2],"to":[3,4],"frames":5},{"frame":9,"type":"tap","x":1,"y":2},
        {"frame":10,"type":"key","key":"R"}])";
    std::string error;
    const Json script = *ParseJson(events, error);
    std::vector<std::string> places;
    fuzz::Mutator::Places(script, "", places);
    // One place is changed at a time, with the rest of the script intact, so a failure points to a
    // single value.
    for (const std::string& place : places)
        for (const std::string& value : fuzz::Replacements()) Check(fuzz::Mutator::WithValueAt(script, place, value), value + " at '" + place + "'");
}
