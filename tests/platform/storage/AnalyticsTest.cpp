// Analytics lines: the exact shape, values in the given order, one line per event.
#include "platform/analytics/Analytics.h"

#include <vector>

#include <gtest/gtest.h>

#include "ScratchFiles.h"
#include "platform/storage/FileStore.h"

namespace engine {
namespace {

using namespace std::chrono;
using test::TempDir;

// Checks the JSON line that each logged event appends to analytics.jsonl, against a real temporary
// folder. Loggers come from a helper that wires them to the fixture's folder, message list and
// hand-set clock, so the expected text can be compared byte for byte, timestamp included. The
// tests then read the file back, or look at the collected messages when the append is meant to
// fail.
class AnalyticsTest : public ::testing::Test {
protected:
    // Both callbacks capture the fixture, so a logger must not outlive it. The clock callback
    // reads now when called, so a test moves time by changing that field.
    Analytics Make() {
        return Analytics(
            dir.str(), [this](const std::string& line) { lines.push_back(line); }, [this] { return now; });
    }
    std::string Written() const { return test::ReadFile(dir.File("analytics.jsonl")).value_or("<missing>"); }

    TempDir dir;
    std::vector<std::string> lines;
    // 2026-12-23 10:15:30.987 UTC: the fraction is dropped, not rounded.
    system_clock::time_point now = sys_days{year{2026} / December / 23} + 10h + 15min + 30s + 987ms;
};

TEST_F(AnalyticsTest, LineHasTheExactShape) {
    ASSERT_TRUE(Make().LogEvent("level_start", {{"stage_no", 1}}));
    EXPECT_EQ(Written(), "{\"event\":\"level_start\",\"values\":{\"stage_no\":1},\"time\":\"2026-12-23T10:15:30Z\"}\n");
}

TEST_F(AnalyticsTest, ValuesKeepTheGivenOrderAndKinds) {
    // 5000000000 does not fit in 32 bits, so this also shows that large integers are written
    // whole.
    ASSERT_TRUE(Make().LogEvent("level_clear", {{"stage_no", 12},
                                                {"stars", 3},
                                                {"time_s", 41.25},
                                                {"skin", "ninja"},
                                                {"attempts", int64_t{5000000000}}}));
    EXPECT_EQ(Written(),
              "{\"event\":\"level_clear\",\"values\":{\"stage_no\":12,\"stars\":3,\"time_s\":41.25,"
              "\"skin\":\"ninja\",\"attempts\":5000000000},\"time\":\"2026-12-23T10:15:30Z\"}\n");
}

TEST_F(AnalyticsTest, EachEventAppendsOneLine) {
    const Analytics analytics = Make();
    ASSERT_TRUE(analytics.LogEvent("level_start", {{"stage_no", 1}}));
    // 10:15:30.987 plus 65 s is 10:16:35.987, written as 10:16:35Z.
    now += 65s;
    // A second writer (a later run) appends to the same file rather than replacing it.
    ASSERT_TRUE(Make().LogEvent("level_fail"));
    EXPECT_EQ(Written(),
              "{\"event\":\"level_start\",\"values\":{\"stage_no\":1},\"time\":\"2026-12-23T10:15:30Z\"}\n"
              "{\"event\":\"level_fail\",\"values\":{},\"time\":\"2026-12-23T10:16:35Z\"}\n");
    EXPECT_TRUE(lines.empty());
}

TEST_F(AnalyticsTest, FailedAppendIsLogged) {
    // The folder was never created, so the append has nowhere to go.
    const Analytics analytics(dir.File("missing"), [this](const std::string& line) { lines.push_back(line); });
    EXPECT_FALSE(analytics.LogEvent("level_start"));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("level_start"), std::string::npos) << lines[0];
}

}  // namespace
}  // namespace engine
