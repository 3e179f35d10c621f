// Ranges beside the fields: scene data refuses a value outside one, settings files clamp it into it.
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/data/FieldList.h"

using namespace engine;

namespace {
// Two small types register their fields by name, some with a Within range, and the tests send JSON
// through both read paths. ReadSettings moves an out-of-range number to the nearer bound and logs
// that, but keeps the default when the type is wrong. ReadObject refuses the value, leaves the
// default and counts a warning. Wheel sits inside Cart, so a range in a nested object is covered
// too. The Debug log is shared state, so each settings case clears it before reading.
struct Wheel {
    float grip = 0.5f;
    static void Fields(FieldList<Wheel>& f) { f("grip", &Wheel::grip, Within{0, 1}); }
};
struct Cart {
    int32_t seats = 2;
    uint32_t seed = 1;
    std::vector<int32_t> loads;
    std::string name = "cart";
    Wheel front;
    static void Fields(FieldList<Cart>& f) {
        f("seats", &Cart::seats, Within{1, 8});
        f("seed", &Cart::seed);
        // On a list the range applies to the entries, and one bad entry drops the whole list:
        // settings with [1, 9] leave it empty instead of clamping to [1, 3].
        f("loads", &Cart::loads, Within{0, 3});
        f("name", &Cart::name);
        f("front", &Cart::front);
    }
};

std::string RangedFieldsLog() {
    std::string text;
    for (const std::string& l : Debug::Lines()) text += l + "\n";
    return text;
}
}  // namespace

TEST(RangedFields, TheRangeIsOnTheEntry) {
    const auto* seats = FieldList<Cart>::Of().Find("seats");
    ASSERT_TRUE(seats && seats->range);
    EXPECT_EQ(seats->range->lo, 1);
    EXPECT_EQ(seats->range->hi, 8);
    EXPECT_FALSE(FieldList<Cart>::Of().Find("name")->range);
}

TEST(RangedFields, SettingsClampOrKeepTheDefaultAndSaySo) {
    struct Case {
        const char* json;
        int32_t seats;
        uint32_t seed;
        std::vector<int32_t> loads;
        float grip;
        const char* logged;  // empty: nothing
    } cases[] = {
        {R"({"seats": 4, "seed": 4000000000, "loads": [0, 3], "front": {"grip": 0.25}, "other": 1})", 4, 4000000000u, {0, 3}, 0.25f, ""},
        {R"({"seats": 12})", 8, 1, {}, 0.5f, "cart.json: 'seats' is out of its range 1..8; clamped to 8"},
        {R"({"seats": -3})", 1, 1, {}, 0.5f, "cart.json: 'seats' is out of its range 1..8; clamped to 1"},
        {R"({"seats": -3.5})", 2, 1, {}, 0.5f, "cart.json: 'seats' has the wrong type; kept the default"},
        {R"({"front": {"grip": 7}})", 2, 1, {}, 1.0f, "cart.json: front: 'grip' is out of its range 0..1; clamped to 1"},
        {R"({"seed": -1})", 2, 1, {}, 0.5f, "cart.json: 'seed' has the wrong type; kept the default"},
        {R"({"name": 7, "seats": "4"})", 2, 1, {}, 0.5f, "cart.json: 'name' has the wrong type; kept the default"},
        {R"({"loads": [1, 9]})", 2, 1, {}, 0.5f, "cart.json: 'loads' has the wrong type; kept the default"},
        {R"({"front": 3})", 2, 1, {}, 0.5f, "cart.json: 'front' has the wrong type; kept the default"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        Debug::Clear();
        std::string error;
        Cart cart;
        FieldList<Cart>::ReadSettings(cart, *ParseJson(c.json, error), "cart.json");
        EXPECT_EQ(cart.seats, c.seats);
        EXPECT_EQ(cart.seed, c.seed);
        EXPECT_EQ(cart.loads, c.loads);
        EXPECT_FLOAT_EQ(cart.front.grip, c.grip);
        // This is a substring search, so further log lines are tolerated: the row with a bad name
        // and a bad seats only looks for the first. An empty string demands an empty log, which
        // also shows that the unknown key "other" is passed over silently.
        if (*c.logged) EXPECT_NE(RangedFieldsLog().find(c.logged), std::string::npos) << RangedFieldsLog();
        else EXPECT_EQ(RangedFieldsLog(), "");
    }
}

TEST(RangedFields, SceneDataRefusesAListEntryOutsideTheRange) {
    std::string error;
    LoadContext ctx;
    ctx.file = "cart.json";
    Cart cart;
    // Starting from a non-default list tells a reset from a list merely left alone.
    cart.loads = {1};
    FieldList<Cart>::ReadObject(cart, *ParseJson(R"({"loads": [2, 4], "seats": 9})", error), ctx);
    EXPECT_TRUE(cart.loads.empty());  // back to the default
    EXPECT_EQ(cart.seats, 2);
    // One warning for loads, where 4 is above 3, and one for seats, where 9 is above 8.
    EXPECT_EQ(ctx.warnings, 2);
}
