// The settings store: values survive a save and a reload; a damaged file is kept, not lost.
#include "platform/storage/SettingsStore.h"

#include <limits>
#include <vector>

#include <filesystem>

#include <gtest/gtest.h>

#include "ScratchFiles.h"
#include "platform/storage/FileStore.h"

namespace engine {
namespace {

using test::TempDir;

// Runs the settings store against a scratch folder, going through the file on disk instead of
// trusting the values in memory. Each test opens a store, changes it, saves, and then opens
// another on the same folder or reads the raw bytes. Log lines from all stores of a test gather in
// one list, so their number and order can be checked. The damage tests plant a broken file first,
// because the store reads it when it is opened.
class SettingsStoreTest : public ::testing::Test {
protected:
    SettingsStore Open() {
        // The callback holds a pointer to the fixture, so a store must not be used after the test
        // object is gone.
        return SettingsStore(dir.str(), [this](const std::string& line) { lines.push_back(line); });
    }

    TempDir dir;
    std::vector<std::string> lines;
};

TEST_F(SettingsStoreTest, ValuesSurviveSaveAndReload) {
    {
        SettingsStore store = Open();
        EXPECT_FALSE(store.HasKey("volume"));
        store.SetInt("volume", -7);
        store.SetInt("big", std::numeric_limits<int32_t>::max());
        store.SetInt("small", std::numeric_limits<int32_t>::min());
        store.SetString("skin", "ninja \"doll\" ✓");
        store.SetString("gone", "x");
        store.DeleteKey("gone");
        ASSERT_TRUE(store.Save());
    }
    // The first store has left its scope by now, so these values can only come from the file.
    const SettingsStore store = Open();
    EXPECT_EQ(store.GetInt("volume", 0), -7);
    EXPECT_EQ(store.GetInt("big", 0), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(store.GetInt("small", 0), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(store.GetString("skin", ""), "ninja \"doll\" ✓");
    EXPECT_FALSE(store.HasKey("gone"));
    EXPECT_TRUE(lines.empty());
    // The exact listing also proves that saving leaves no temporary file behind.
    EXPECT_EQ(dir.Listing(), "settings.json");
}

TEST_F(SettingsStoreTest, AKeyAnswersOnlyItsOwnKind) {
    SettingsStore store = Open();
    store.SetString("name", "12");
    store.SetInt("count", 3);
    // The text "12" is not converted to a number; a key of the other kind answers with the
    // caller's default, just as a missing key does.
    EXPECT_EQ(store.GetInt("name", -1), -1);
    EXPECT_EQ(store.GetString("count", "none"), "none");
    EXPECT_EQ(store.GetInt("missing", 42), 42);

    store.SetInt("name", 5);  // setting the other kind replaces the value
    EXPECT_EQ(store.GetInt("name", -1), 5);
    EXPECT_EQ(store.GetString("name", "none"), "none");
}

TEST_F(SettingsStoreTest, DamagedFileIsKeptUnderAFreshNameAndTheStoreStartsEmpty) {
    struct Case {
        const char* what;
        const char* text;
    };
    // All but the first are valid JSON that the store must still refuse. 4294967296 is 2^32, above
    // the int32 maximum of 2147483647, so it must not wrap round to 0.
    const Case cases[] = {
        {"cut short", "{\"volume\": 3, \"sk"},
        {"not an object", "[1, 2]"},
        {"float value", "{\"volume\": 0.5}"},
        {"out of range", "{\"volume\": 4294967296}"},
        {"nested value", "{\"volume\": {\"a\": 1}}"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        lines.clear();
        test::WriteFile(dir.File("settings.json"), c.text);
        // Copies from earlier rounds stay in the folder, so the expected name moves on: round 0
        // gives settings.json.bad, round 1 settings.json.bad-1, round 4 settings.json.bad-4.
        const std::string kept = dir.File("settings.json.bad") + (n ? "-" + std::to_string(n) : "");
        ++n;

        SettingsStore store = Open();
        EXPECT_FALSE(store.HasKey("volume"));
        EXPECT_EQ(test::ReadFile(kept), c.text);  // earlier copies stay as they were
        // The damaged file is copied, not moved: the original stays in place until a save replaces
        // it.
        EXPECT_EQ(test::ReadFile(dir.File("settings.json")), c.text);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find("damaged"), std::string::npos) << lines[0];

        // The next save writes a fresh file and keeps the damaged copy.
        store.SetInt("volume", 2);
        ASSERT_TRUE(store.Save());
        EXPECT_EQ(Open().GetInt("volume", 0), 2);
        EXPECT_EQ(test::ReadFile(kept), c.text);
    }
}

TEST_F(SettingsStoreTest, ADamagedFileThatCannotBeKeptIsNeverSavedOver) {
    test::WriteFile(dir.File("settings.json"), "{\"volume\": ");
    std::filesystem::create_directory(dir.File("settings.json.bad"));
    // Together with the plain name this blocks 1000 names, up to settings.json.bad-999, with
    // folders, so no copy can be made.
    for (int i = 1; i < 1000; ++i) std::filesystem::create_directory(dir.File("settings.json.bad-" + std::to_string(i)));
    SettingsStore store = Open();
    store.SetInt("volume", 2);
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(test::ReadFile(dir.File("settings.json")), "{\"volume\": ");
    // One line comes from opening the store and one from the refused save, in that order.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("never saved over"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("cannot save"), std::string::npos) << lines[1];
}

TEST_F(SettingsStoreTest, FailedSaveIsLogged) {
    // The folder does not exist. Opening there must log nothing, since the single line expected
    // below belongs to the save.
    SettingsStore store(dir.File("missing"), [this](const std::string& line) { lines.push_back(line); });
    store.SetInt("volume", 1);
    EXPECT_FALSE(store.Save());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("cannot save"), std::string::npos) << lines[0];
}

}  // namespace
}  // namespace engine
