// Data files: only regular files are read; FIFOs, devices, folders and link loops are refused at once.
#include "platform/storage/DataFile.h"

#include <chrono>
#include <filesystem>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "ScratchFiles.h"

namespace engine {
namespace {

// Builds one example of each kind of path in a temporary folder, then reads each with a 100-byte
// limit and checks status, error text and elapsed time. Missing paths and small regular files
// follow as the contrasting outcomes.
TEST(DataFile, RefusesWhatIsNotARegularFileWithoutBlocking) {
    test::TempDir dir;
    ASSERT_EQ(::mkfifo(dir.File("fifo").c_str(), 0644), 0);  // no writer: an open for reading would block
    std::filesystem::create_directory(dir.File("folder"));
    // Link targets are relative to the folder holding the link, so these two point at each other
    // and never resolve.
    std::filesystem::create_symlink("loop-b", dir.File("loop-a"));
    std::filesystem::create_symlink("loop-a", dir.File("loop-b"));
    std::filesystem::create_symlink("nowhere", dir.File("dangling"));
    // One byte over the limit passed to Read.
    test::WriteFile(dir.File("big"), std::string(101, 'x'));
    struct Case {
        std::string path, error;
    } cases[] = {
        {dir.File("fifo"), "a FIFO"},
        {"/dev/zero", "a device"},
        {dir.File("folder"), "a folder"},
        {dir.File("loop-a"), "symbolic links"},
        {dir.File("dangling"), "a symbolic link to nothing"},
        {dir.File("big"), "larger than 100 bytes"},
    };
    for (const Case& c : cases) {
        const auto start = std::chrono::steady_clock::now();
        const DataFile f = DataFile::Read(c.path, 100);
        // Catches slow refusals; a read that truly blocked on the FIFO would hang before reaching
        // this check.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1)) << c.path;
        EXPECT_EQ(f.status, DataFile::Status::Refused) << c.path;
        EXPECT_NE(f.error.find(c.error), std::string::npos) << c.path << ": " << f.error;
    }
    // A path with nothing at it is Missing, whereas the dangling link above is Refused.
    EXPECT_EQ(DataFile::Read(dir.File("missing"), 100).status, DataFile::Status::Missing);
    test::WriteFile(dir.File("small"), "{}");
    const DataFile small = DataFile::Read(dir.File("small"), 100);
    EXPECT_EQ(small.status, DataFile::Status::Read);
    EXPECT_EQ(small.bytes, "{}");
}

}  // namespace
}  // namespace engine
