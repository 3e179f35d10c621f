// Sliding a marker clear of rectangles: the nearest free place, inside its bounds.
#include <gtest/gtest.h>

#include "game_flow/PointerClearance.h"

using namespace engine;

// Calls ClearOf with a wanted centre, bounds, rectangles to keep out of and the marker's
// half-size, and compares the place it returns with one worked out by hand.
TEST(PointerClearance, TheNearestFreePlaceInsideTheBounds) {
    const ScreenRect bounds{{10, 10}, {590, 990}};
    // The marker reaches 10 each way, so its centre must stay 10 away from a rectangle: below the
    // row, whose lower edge is 900, y = 890 is already clear.
    const Vec2 reach(10, 10);
    const ScreenRect row{{100, 900}, {500, 1000}};   // a wide row along the top
    const ScreenRect corner{{0, 900}, {80, 1000}};  // a button in the top-left corner
    const ScreenRect under{{0, 800}, {80, 900}};    // and one under it
    struct Case {
        const char* name;
        Vec2 wanted;
        std::vector<ScreenRect> keepOut;
        Vec2 expected;
    };
    // A marker that has to move stops half a unit beyond touching. From (495, 990) the way right
    // ends at 500 + 10 + 0.5 = 510.5, a move of 15.5, which beats the 100.5 down to 889.5. With no
    // free place the wanted point comes back unchanged.
    const std::vector<Case> cases = {
        {"nothing in the way", {300, 990}, {}, {300, 990}},
        {"already clear of the row", {300, 880}, {row}, {300, 880}},
        {"touching the row's edge is clear", {300, 890}, {row}, {300, 890}},
        {"under the row", {300, 990}, {row}, {300, 889.5f}},
        {"near the row's end, out sideways", {495, 990}, {row}, {510.5f, 990}},
        {"the corner and the button under it: out to the right", {10, 990}, {corner, under}, {90.5f, 990}},
        {"the corner beside the row: below both", {95, 990}, {corner, row}, {95, 889.5f}},
        {"no place free: stays", {300, 500}, {{{0, 0}, {600, 1000}}}, {300, 500}},
        {"an empty rectangle is ignored", {300, 990}, {{{300, 990}, {300, 990}}}, {300, 990}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Vec2 at = ClearOf(c.wanted, bounds, c.keepOut, reach);
        EXPECT_NEAR(at.x, c.expected.x, 1e-3f);
        EXPECT_NEAR(at.y, c.expected.y, 1e-3f);
    }
}
