// The command line: the options' one table behind the parser, the help and the harness's docs.
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "harness/HarnessOptions.h"
#include "support/TextFile.h"

// The check runs both ways, from the table to the help and the docs and then from the docs' rows
// back to the parser, so an option that is added to or dropped from one place alone fails here.
TEST(HarnessOptionsTable, EveryOptionIsInTheHelpAndInTheDocsTable) {
    const std::string docs = test::ReadText(std::string(FD_TESTS_DIR) + "/../docs/harness.md");
    ASSERT_FALSE(docs.empty());
    const std::string help = HarnessOptions::Usage();
    for (const HarnessOption& option : HarnessOptions::Table()) {
        if (option.name != "--help") {
            // Only the opening backtick is matched, because a row may go on with the option's
            // value inside the same backticks.
            EXPECT_NE(docs.find("| `" + option.name), std::string::npos) << option.name << " is not in docs/harness.md";
        }
        EXPECT_NE(help.find("\n  " + option.name), std::string::npos) << option.name << "\n" << help;
    }
    // Each row of the docs' table is an option the game has.
    for (size_t at = docs.find("\n| `--"); at != std::string::npos; at = docs.find("\n| `--", at + 1)) {
        // The offset 4 skips the newline, the bar, the space and the backtick, and the name ends
        // at the next space or backtick: a row that begins with `--stage N` gives "--stage".
        const std::string name = docs.substr(at + 4, docs.find_first_of(" `", at + 4) - at - 4);
        HarnessOptions o;
        // The name is parsed without a value, so a complaint about a missing value is fine here;
        // only "unknown option" means that the docs name something the parser lacks.
        const std::optional<std::string> error = HarnessOptions::Parse({name}, o);
        EXPECT_TRUE(!error || error->find("unknown option") == std::string::npos) << name << ": " << *error;
    }
}

TEST(HarnessOptionsTable, ValuesAreReadIntoTheirFieldsAndABadOneNamesItsOption) {
    HarnessOptions o;
    // The -h stands in the middle on purpose: --ads and --lang after it must still be read.
    ASSERT_EQ(HarnessOptions::Parse({"--headless", "--frames", "30", "--screen", "360x640", "--stage", "4", "--seed", "7", "--safe-area",
                         "0,40,360,560", "--refresh", "120", "--debug-switch", "-h", "--ads", "never", "--lang", "ja"},
                        o),
              std::nullopt);
    EXPECT_TRUE(o.headless && o.debugSwitch && o.help);
    EXPECT_EQ(o.frames, 30);
    EXPECT_EQ(o.screenWidth, 360);
    EXPECT_EQ(o.screenHeight, 640);
    EXPECT_EQ(o.stage, 4);
    EXPECT_EQ(o.seed, 7u);
    ASSERT_TRUE(o.safeArea);
    EXPECT_EQ((*o.safeArea)[1], 40.0f);
    EXPECT_EQ(o.refreshHz, 120.0);
    EXPECT_EQ(o.ads, "never");
    EXPECT_EQ(o.language, "ja");

    const struct {
        std::vector<std::string> args;
        std::string error;
    } bad[] = {
        {{"--frames"}, "--frames needs a whole number of frames"},
        {{"--frames", "-1"}, "--frames needs a whole number of frames"},
        {{"--dt", "0"}, "--dt needs seconds between 0 and 1"},
        {{"--screen", "630"}, "--screen needs WIDTHxHEIGHT in pixels, like 630x1120"},
        {{"--screen", "0x10"}, "--screen needs WIDTHxHEIGHT in pixels, like 630x1120"},
        {{"--data-dir", ""}, "--data-dir needs a folder"},
        {{"--stage", "0"}, "--stage needs a stage number from 1"},
        {{"--safe-area", "0,0,0,10"}, "--safe-area needs X,Y,WIDTH,HEIGHT in pixels, like 0,0,630,1060"},
        {{"--headless", "--refresh", "0.5"}, "--refresh needs a display rate in hertz, from 1 to 1000"},
        {{"--refresh", "60"}, "--refresh simulates a display for a --headless run; a window has its own"},
        {{"--replay", "a.json", "--input", "b.json"}, "--replay brings its own input; leave out --input"},
        {{"--frame", "3"}, "unknown option '--frame'"},
    };
    for (const auto& c : bad) {
        // Fresh options for each row, so that nothing one row sets, such as headless, can change
        // the outcome of the next.
        HarnessOptions any;
        // An argument list that is wrongly accepted has no error to compare and shows up as
        // "(parsed)".
        EXPECT_EQ(HarnessOptions::Parse(c.args, any).value_or("(parsed)"), c.error) << c.args.front();
    }
}
