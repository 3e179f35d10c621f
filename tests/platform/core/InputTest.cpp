// Touch phases across frames, and scripted input expanded into them.
#include "platform/input/ScriptedInput.h"
#include "support/EngineFixture.h"

using namespace engine;

TEST(InputPhases, EndedTouchesShowForOneFrameAndUntouchedOnesAreStationary) {
    Input in;
    in.FeedTouch(0, TouchPhase::Began, {10, 10});
    in.BeginFrame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    in.BeginFrame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    in.FeedTouch(0, TouchPhase::Moved, {20, 15});
    in.BeginFrame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vec2(10, 5));
    in.FeedTouch(0, TouchPhase::Ended, {20, 15});
    in.BeginFrame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    in.BeginFrame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST(InputPhases, AClickWithinOneFrameBeginsThenEndsOnTheNext) {
    Input in;
    in.FeedTouch(0, TouchPhase::Began, {10, 10});
    in.FeedTouch(0, TouchPhase::Ended, {12, 10});
    in.FeedTouch(0, TouchPhase::Began, {30, 30});  // and a second click after it
    in.FeedTouch(0, TouchPhase::Ended, {30, 30});
    const TouchPhase seen[] = {TouchPhase::Began, TouchPhase::Ended, TouchPhase::Began, TouchPhase::Ended};
    const Vec2 at[] = {{10, 10}, {12, 10}, {30, 30}, {30, 30}};
    for (int f = 0; f < 4; ++f) {
        in.BeginFrame();
        ASSERT_EQ(Input::touchCount(), 1) << f;
        EXPECT_EQ(Input::GetTouch(0).phase, seen[f]) << f;
        EXPECT_EQ(Input::GetTouch(0).position, at[f]) << f;
    }
    in.BeginFrame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST(ScriptedInputTest, DragAndTapAndKeyExpandFrameByFrame) {
    Input in;
    ScriptedInput script(in);
    ASSERT_FALSE(script.Parse(R"([{"frame":1,"type":"drag","id":0,"from":[0,0],"to":[30,0],"frames":3},
                                   {"frame":6,"type":"tap","id":1,"x":5,"y":6},
                                   {"frame":7,"type":"key","key":"R"}])"));
    std::vector<std::string> seen;
    const char* names[] = {"began", "moved", "stationary", "ended", "cancelled"};
    for (int f = 0; f < 9; ++f) {
        script.BeginFrame();
        in.BeginFrame();
        std::string s;
        for (int i = 0; i < Input::touchCount(); ++i)
            s += std::to_string(Input::GetTouch(i).fingerId) + names[static_cast<int>(Input::GetTouch(i).phase)] +
                 std::to_string(static_cast<int>(Input::GetTouch(i).position.x)) + " ";
        if (Input::GetKeyDown("R")) s += "R";
        seen.push_back(s);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"", "0began0 ", "0moved10 ", "0moved20 ", "0ended30 ", "", "1began5 ",
                                              "1ended5 R", ""}));
}

TEST(ScriptedInputTest, BrokenScriptsSayWhy) {
    Input in;
    ScriptedInput script(in);
    for (const char* bad : {"{}", "[{\"frame\":1}]", R"([{"frame":1,"type":"touch","phase":"hover","x":0,"y":0}])",
                            R"([{"frame":1,"type":"swipe"}])", "not json"}) {
        EXPECT_TRUE(script.Parse(bad).has_value()) << bad;
    }
}
