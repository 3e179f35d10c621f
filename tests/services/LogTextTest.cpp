// The on-screen log: one line per message, coloured by kind, stack traces for the severe kinds,
// nothing for an empty message, and no more lines once it is gone.
#include "support/GameFixture.h"
#include "platform/core/Log.h"
#include "services/CLogText.h"

using namespace engine;

namespace {
class LogText : public test::GameFixture {
protected:
    // The log component writes to the text on the same object. Both pointers belong to the
    // engine's object, so the fixture does not delete them.
    LogText() {
        GameObject* go = eng.CreateGameObject("Log");
        text = go->AddComponent<Text>();
        log = go->AddComponent<CLogText>();
        log->m_textUI = text;
    }
    Text* text;
    CLogText* log;
};
using T = CLogText::EnLogType;
}  // namespace

// Only Error, Assert and Exception carry a trace, placed inside the colour tag on a line of its
// own; without a trace the extra line break is left out too. A kind outside the enum, such as 9,
// is written plainly like Log.
TEST_F(LogText, EachKindIsColouredAndSevereOnesCarryTheirTrace) {
    struct Case {
        T kind;
        const char* trace;
        const char* line;
    } cases[] = {
        {T::Log, "", "abc\n"},
        {T::Log, "at f()", "abc\n"},
        {T::Warning, "at f()", "<color=yellow>abc</color>\n"},
        {T::Error, "at f()", "<color=red>abc\nat f()</color>\n"},
        {T::Error, "", "<color=red>abc</color>\n"},
        {T::Assert, "at g()", "<color=red>abc\nat g()</color>\n"},
        {T::Exception, "at h()", "<color=red>abc\nat h()</color>\n"},
        {static_cast<T>(9), "at h()", "abc\n"},
    };
    for (const Case& c : cases) {
        // Messages are appended, so each case needs an empty text to compare a single line.
        text->text.clear();
        log->OnLogMessage("abc", c.trace, c.kind);
        EXPECT_EQ(text->text, c.line) << static_cast<int>(c.kind);
    }
    text->text = "kept\n";
    // An empty message is dropped whole, even for an error that has a trace.
    log->OnLogMessage("", "at f()", T::Error);
    EXPECT_EQ(text->text, "kept\n");
}

TEST_F(LogText, TheDebugLogReachesItUntilItIsDestroyed) {
    Debug::Log("TitlePlayer start");
    Debug::LogWarning("careful");
    Debug::LogException("boom", "at main()");
    EXPECT_EQ(text->text, "TitlePlayer start\n<color=yellow>careful</color>\n<color=red>boom\nat main()</color>\n");
    GameObject* other = eng.CreateGameObject("Other");
    Text* kept = other->AddComponent<Text>();
    // The log is pointed at a second, empty text before it goes, so a line arriving after its end
    // would be easy to see.
    log->m_textUI = kept;
    eng.DestroyImmediate(log);
    Debug::Log("after");
    EXPECT_EQ(kept->text, "");
}

TEST_F(LogText, AGrowingLogKeepsItsNewestWholeLines) {
    const std::string line(99, 'x');
    // Each message is 100 characters and a line break, so the 400 of them add up to 40400.
    for (int i = 0; i < 400; ++i) log->OnLogMessage(line + std::to_string(i % 10), "", T::Log);
    EXPECT_LE(text->text.size(), CLogText::kMaxChars);
    // The allowed slack is just under two lines of 101, so trimming may not throw away much more
    // than it has to.
    EXPECT_GT(text->text.size(), CLogText::kMaxChars - 200);
    EXPECT_TRUE(text->text.starts_with("xxx"));
    // The last index is 399, so the newest line ends in 9.
    EXPECT_TRUE(text->text.ends_with(line + "9\n"));
}
