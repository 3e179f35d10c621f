// Touch phases across frames, and scripted input expanded into them.
#include "platform/input/ScriptedInput.h"
#include "support/EngineFixture.h"

using namespace engine;

// Feeds touches and scripted events into Input and checks what each frame then shows. FeedTouch
// only hands an event in; BeginFrame turns what has arrived into the state that the static getters
// return, so the checks come after it. ScriptedInput parses a JSON list and passes the events due
// in a frame on to the Input it was built with. Parse returns an error text, or nothing when the
// script is good, and the later script tests check those texts.
TEST(InputPhases, EndedTouchesShowForOneFrameAndUntouchedOnesAreStationary) {
    Input in;
    in.FeedTouch(0, TouchPhase::Began, {10, 10});
    in.BeginFrame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    // Nothing arrived since the last frame, so the held finger turns Stationary and the button's
    // down edge is over.
    in.BeginFrame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    in.FeedTouch(0, TouchPhase::Moved, {20, 15});
    in.BeginFrame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // The delta runs from the position one frame earlier: (20,15) - (10,10) = (10,5).
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vec2(10, 5));
    in.FeedTouch(0, TouchPhase::Ended, {20, 15});
    in.BeginFrame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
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
    // Indexed by the numeric value of TouchPhase, so the names must stay in the order of that
    // enum.
    const char* names[] = {"began", "moved", "stationary", "ended", "cancelled"};
    for (int f = 0; f < 9; ++f) {
        // The script goes first, so that its events are waiting when Input begins the same frame;
        // in the other order they would show one frame late.
        script.BeginFrame();
        in.BeginFrame();
        std::string s;
        for (int i = 0; i < Input::touchCount(); ++i)
            s += std::to_string(Input::GetTouch(i).fingerId) + names[static_cast<int>(Input::GetTouch(i).phase)] +
                 std::to_string(static_cast<int>(Input::GetTouch(i).position.x)) + " ";
        if (Input::GetKeyDown("R")) s += "R";
        seen.push_back(s);
    }
    // The drag starts at frame 1 and its 3 frames come after the press: x is 30 * 1/3 = 10, then
    // 20, and the release at 30 falls in frame 4. The tap pressed at frame 6 is released at frame
    // 7, where the key R joins it.
    EXPECT_EQ(seen, (std::vector<std::string>{"", "0began0 ", "0moved10 ", "0moved20 ", "0ended30 ", "", "1began5 ",
                                              "1ended5 R", ""}));
}

TEST(ScriptedInputTest, BrokenScriptsSayWhy) {
    Input in;
    ScriptedInput script(in);
    for (const char* bad : {"{}", "[{\"frame\":1}]", R"([{"frame":1,"type":"touch","phase":"hover","x":0,"y":0}])",
                            R"([{"frame":1,"type":"swipe"}])", "not json"}) {
        // Any error text will do here; the scripts fail as a non-array, a missing type, an unknown
        // phase, an unknown type and text that is not JSON.
        EXPECT_TRUE(script.Parse(bad).has_value()) << bad;
    }
}

TEST(ScriptedInputTest, ValuesOutsideTheirBoundsAreErrorsNamingTheEvent) {
    Input in;
    ScriptedInput script(in);
    // Some cases start inside the limit and still fail: a tap at frame 1000000 has its release one
    // frame later, at 1000001, and a drag of 10 frames from 999999 would end at 1000009.
    struct Case {
        const char* script;
        const char* error;
    } cases[] = {
        {R"([{"frame":0,"type":"drag","from":[0,0],"to":[1,1],"frames":2000000000}])", "event 0: \"frames\" 2000000000 is outside 1 to 36000"},
        {R"([{"frame":999999,"type":"drag","from":[0,0],"to":[1,1],"frames":10}])", "the drag ends past the last allowed frame"},
        {R"([{"frame":2147483647,"type":"tap","x":0,"y":0}])", "\"frame\" 2147483647 is outside 0 to 1000000"},
        {R"([{"frame":1000000,"type":"tap","x":0,"y":0}])", "past the last allowed frame"},
        {R"([{"frame":-1,"type":"key","key":"R"}])", "\"frame\" -1 is outside"},
        {R"([{"frame":1.5,"type":"key","key":"R"}])", "\"frame\" must be a whole number"},
        {R"([{"frame":"1","type":"key","key":"R"}])", "\"frame\" must be a whole number"},
        {R"([{"frame":1,"type":"touch","id":99999999999,"phase":"began","x":0,"y":0}])", "\"id\" 99999999999 is outside 0 to 31"},
        {R"([{"frame":1,"type":"touch","phase":"began","x":1e39,"y":0}])", "x 1e+39 is outside"},
        {R"([{"frame":1,"type":"touch","phase":"began","x":"left","y":0}])", "x must be a number"},
        {R"([{"frame":1,"type":"drag","from":[0],"to":[1,1]}])", "\"from\" must be [x, y]"},
        {R"([{"frame":1,"type":"key","key":7}])", "\"key\" must be a text"},
        {R"([{"frame":1,"type":"tap","x":0}])", "no \"y\""},
        {R"([3])", "event 0: an event is a JSON object"},
        {R"([{"frame":1,"type":["tap"]}])", "\"type\" must be a text"},
    };
    for (const Case& c : cases) {
        const auto error = script.Parse(c.script);
        ASSERT_TRUE(error) << c.script;
        // Looks for the expected words anywhere in the message, so a case may give just the part
        // that matters to it.
        EXPECT_NE(error->find(c.error), std::string::npos) << *error;
    }
    // Many long drags together are bounded too.
    std::string many = "[";
    // Each drag is at its own limit of 36000 frames and would pass alone, but 40 of them need at
    // least 40 * 36000 = 1440000 touch events, above the total bound.
    for (int i = 0; i < 40; ++i) many += std::string(i ? "," : "") + R"({"frame":0,"type":"drag","from":[0,0],"to":[1,1],"frames":36000})";
    many += "]";
    const auto error = script.Parse(many);
    ASSERT_TRUE(error);
    EXPECT_NE(error->find("more than 1000000 touch events"), std::string::npos) << *error;
}

// Presses and releases that arrive within one frame: the touch shows each phase in turn, one frame
// each, while the primary pointer's press and release are both seen in the frame they came in.
TEST(InputPhases, EventsWithinOneFrameAreNeverLost) {
    struct Case {
        const char* name;
        std::vector<std::pair<TouchPhase, float>> events;  // all fed before one frame
        std::vector<std::string> frames;                    // touch phases of finger 0, frame by frame
        bool down, up;                                      // the primary pointer in the first frame
    };
    const char* names[] = {"began", "moved", "stationary", "ended", "cancelled"};
    // A move in the same frame as the press is folded into it, so the wobble begins at 7 and not
    // at 5, while each release takes a frame of its own. The empty text at the end of each list is
    // the frame with no touch left.
    const std::vector<Case> cases = {
        {"quick click", {{TouchPhase::Began, 5}, {TouchPhase::Ended, 5}}, {"began5", "ended5", ""}, true, true},
        {"click with a wobble", {{TouchPhase::Began, 5}, {TouchPhase::Moved, 7}, {TouchPhase::Ended, 8}},
         {"began7", "ended8", ""}, true, true},
        {"cancelled at once", {{TouchPhase::Began, 5}, {TouchPhase::Canceled, 5}}, {"began5", "cancelled5", ""}, true, true},
        {"double click", {{TouchPhase::Began, 1}, {TouchPhase::Ended, 1}, {TouchPhase::Began, 2}, {TouchPhase::Ended, 2}},
         {"began1", "ended1", "began2", "ended2", ""}, true, true},
    };
    for (const Case& c : cases) {
        // A new Input for each case keeps touches still waiting in one from showing up in the
        // next.
        Input in;
        for (auto [phase, x] : c.events) in.FeedTouch(0, phase, {x, 0});
        std::vector<std::string> seen;
        for (size_t f = 0; f < c.frames.size(); ++f) {
            in.BeginFrame();
            if (f == 0) {
                EXPECT_EQ(Input::GetMouseButtonDown(0), c.down) << c.name;
                EXPECT_EQ(Input::GetMouseButtonUp(0), c.up) << c.name;
            } else {
                // Later frames still play out the waiting phases, but the pointer has already
                // reported them; a second report would count one click twice. Even the double
                // click gives a single down and up, in the first frame.
                EXPECT_FALSE(Input::GetMouseButtonDown(0) || Input::GetMouseButtonUp(0)) << c.name << " frame " << f;
            }
            seen.push_back(Input::touchCount() ? names[static_cast<int>(Input::GetTouch(0).phase)] +
                                                     std::to_string(static_cast<int>(Input::GetTouch(0).position.x))
                                               : "");
        }
        EXPECT_EQ(seen, c.frames) << c.name;
    }
}

TEST(InputPhases, AReleaseThenPressOfAHeldFingerInOneFrameShowsTheReleaseFirst) {
    Input in;
    in.FeedTouch(0, TouchPhase::Began, {1, 0});
    in.BeginFrame();
    // The finger is already down, so the new press can't be merged with the release: a reader
    // would see it jump from 1 to 9 without lifting. The press waits one frame instead.
    in.FeedTouch(0, TouchPhase::Ended, {1, 0});
    in.FeedTouch(0, TouchPhase::Began, {9, 0});
    in.BeginFrame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    in.BeginFrame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).position.x, 9.0f);
}
