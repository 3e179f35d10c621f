// Where the persistent data folder is: an override the caller gives, or SDL's per-user folder.
#include "platform/storage/PersistentData.h"

#include <filesystem>
#include <vector>

#include <gtest/gtest.h>

#include "ScopedEnv.h"
#include "ScratchFiles.h"

namespace engine {
namespace {

using test::TempDir;

// Opens the data folder inside scratch folders and checks the path that comes back, the folders
// made on disk and the log. An override is used as given, while without one the path is built from
// the organisation and application names. A refused open gives a false result, so each success
// case asserts on it before reading the path.
TEST(PersistentData, OverrideFolderIsCreatedWithItsParents) {
    TempDir dir;
    const std::string wanted = dir.str() + "/runs/7/data";

    // The two trailing slashes must be gone from the stored path, or FilePath would not join with
    // a single slash.
    const auto data = PersistentData::Open("Org", "App", wanted + "//");
    ASSERT_TRUE(data);
    EXPECT_EQ(data->Path(), wanted);
    EXPECT_TRUE(std::filesystem::is_directory(wanted));
    EXPECT_EQ(data->FilePath("settings.json"), wanted + "/settings.json");
}

TEST(PersistentData, OverrideThatIsAFileIsRefusedWithALogLine) {
    TempDir dir;
    test::WriteFile(dir.File("taken"), "");
    std::vector<std::string> lines;

    const auto data = PersistentData::Open("Org", "App", dir.File("taken"),
                                           [&lines](const std::string& line) { lines.push_back(line); });
    EXPECT_FALSE(data);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(dir.File("taken")), std::string::npos) << lines[0];
}

TEST(PersistentData, DefaultIsSdlsPerUserFolderForOrgAndApp) {
    TempDir dir;
    // SDL takes this variable as the base of its per-user folder on Linux, so it has to be set
    // before Open runs.
    test::ScopedEnv xdg("XDG_DATA_HOME", dir.str());

    const auto data = PersistentData::Open("Org", "App");
    ASSERT_TRUE(data);
    EXPECT_EQ(data->Path(), dir.str() + "/Org/App");
    EXPECT_TRUE(std::filesystem::is_directory(data->Path()));
}

}  // namespace
}  // namespace engine
