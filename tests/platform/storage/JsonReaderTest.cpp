// The one JSON reader: member order, linear time on large objects, and its limits as clear errors.
#include "platform/storage/JsonReader.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Parses text with ParseJson and checks either the value or the error message. A parsed value
// keeps its members in source order, which is confirmed by dumping it or walking through it. A
// failure gives an empty result and fills the error string. Limits are passed per call and fall
// back to defaults when left out.
TEST(JsonReader, KeepsMemberOrderAndReadsEveryKindOfValue) {
    std::string error;
    const auto j = ParseJson(R"({"z":1,"a":[true,null,-2,18446744073709551615,1.5,"t"],"m":{"y":{},"b":[]}})", error);
    ASSERT_TRUE(j) << error;
    // 18446744073709551615 is the largest unsigned 64-bit number; a detour through double would
    // change its digits.
    EXPECT_EQ(j->dump(), R"({"z":1,"a":[true,null,-2,18446744073709551615,1.5,"t"],"m":{"y":{},"b":[]}})");
}

// Its time is measured by bench/storage (fd_storage_bench): linear in the member count.
TEST(JsonReader, ALargeObjectKeepsEveryMemberInOrder) {
    std::string text = "{";
    for (int i = 0; i < 100'000; ++i) text += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":" + std::to_string(i);
    text += "}";
    std::string error;
    const auto j = ParseJson(text, error);
    ASSERT_TRUE(j) << error;
    ASSERT_EQ(j->size(), 100'000u);
    int i = 0;
    // Sorted keys would put k10 before k2, so a sorting container fails here.
    for (auto it = j->begin(); it != j->end(); ++it, ++i) ASSERT_EQ(it.key(), "k" + std::to_string(i));
}

TEST(JsonReader, BrokenOrOversizedTextIsAClearErrorWithItsPlace) {
    // The 65th bracket, at column 65, is the first beyond the limit of 64 levels.
    const std::string deep = std::string(100'000, '[') + std::string(100'000, ']');
    std::string wide = "[";
    // Fifty zeros here and one more below make 51 values, against a limit of 10.
    for (int i = 0; i < 50; ++i) wide += "0,";
    wide += "0]";
    struct Case {
        std::string text, error;
        JsonLimits limits;
    } cases[] = {
        {deep, "line 1, column 65: nesting deeper than 64 levels", {}},
        {"{\"a\":\n  {\"b\": [1, 2,]}}", "line 2, column 15: syntax error", {}},
        {"{\"a\":1,\"a\":2}", "duplicate member \"a\"", {}},
        {wide, "more than 10 values", {.maxValues = 10}},
        {"[1,2,3]", "larger than 4 bytes", {.maxBytes = 4}},
        {"", "unexpected end of input", {}},
        {"{} trailing", "syntax error", {}},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(ParseJson(c.text, error, c.limits)) << c.error;
        EXPECT_NE(error.find(c.error), std::string::npos) << "expected '" << c.error << "' in: " << error;
    }
}

}  // namespace
}  // namespace engine
