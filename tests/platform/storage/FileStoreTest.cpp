// Whole-file reads, the crash-safe write and its failures, appends and moving aside.
#include "platform/storage/FileStore.h"
#include "platform/storage/DataFile.h"

#include <csignal>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "ScratchFiles.h"

namespace engine {
namespace {

using test::TempDir;
using test::WriteFile;

// Runs the storage functions on real files in a temporary folder: the atomic write, the append,
// the kept copy and the sweep of temporaries. Checks compare file contents and the folder listing,
// so a leftover temporary shows up as an extra name. The FailedWrite fixture begins with an old
// save, and each of its tests makes the write fail in a different way. Temporaries carry the
// target's name, ".tmp." and six characters, which is how the write and the sweep find old ones.
TEST(FileStore, WritesAndReadsBackAnyBytes) {
    TempDir dir;
    const std::string path = dir.File("save.json");
    // The explicit length keeps the zero bytes: 8 bytes up to the newline, a zero, 6 letters, 0xff
    // and the literal's own closing zero make 17.
    const std::string first("{\"a\":1}\n\0binary\xff", 17);

    std::string reason;
    ASSERT_TRUE(WriteWholeFileAtomic(path, first, &reason)) << reason;
    EXPECT_EQ(test::ReadFile(path), first);

    // A shorter file replaces a longer one completely.
    ASSERT_TRUE(WriteWholeFileAtomic(path, "{}", &reason)) << reason;
    EXPECT_EQ(test::ReadFile(path), "{}");
    EXPECT_EQ(dir.Listing(), "save.json");
}

TEST(FileStore, ReadAnswersNothingForMissingOrUnreadablePaths) {
    TempDir dir;
    WriteFile(dir.File("empty"), "");
    std::filesystem::create_directory(dir.File("folder"));

    // An empty file counts as read, so the status, not the bytes, tells it from a missing one.
    EXPECT_EQ(DataFile::Read(dir.File("empty"), 100).status, DataFile::Status::Read);
    EXPECT_EQ(DataFile::Read(dir.File("empty"), 100).bytes, "");
    EXPECT_EQ(DataFile::Read(dir.File("missing"), 100).status, DataFile::Status::Missing);
    EXPECT_EQ(DataFile::Read(dir.File("folder"), 100).status, DataFile::Status::Refused);
}

// A target folder holding an old save; every failed write must leave exactly that behind.
class FailedWrite : public ::testing::Test {
protected:
    void SetUp() override { WriteFile(oldPath, oldBytes); }

    // Call this after the failed write and after undoing whatever made it fail. The listing must
    // be exactly one name, which catches a temporary of any name.
    void ExpectOldStateKept(const std::string& reason) {
        EXPECT_FALSE(reason.empty());
        EXPECT_EQ(test::ReadFile(oldPath), oldBytes);
        EXPECT_EQ(dir.Listing(), "save.json") << "a temporary file was left behind";
    }

    // Declared first, because oldPath is built from it.
    TempDir dir;
    const std::string oldPath = dir.File("save.json");
    const std::string oldBytes = "{\"stage\":7,\"stars\":[3,2,1]}\n";
};

TEST_F(FailedWrite, UnderAMissingFolder) {
    std::string reason;
    // The write does not create parent folders.
    EXPECT_FALSE(WriteWholeFileAtomic(dir.File("missing/save.json"), "new", &reason));
    ExpectOldStateKept(reason);
}

TEST_F(FailedWrite, OverAFolder) {
    // Puts a non-empty folder where the save was, which renaming a file cannot replace. The old
    // save is gone, so the checks are spelled out here instead of using ExpectOldStateKept.
    std::filesystem::remove(oldPath);
    std::filesystem::create_directory(oldPath);
    WriteFile(oldPath + "/inside", oldBytes);

    std::string reason;
    EXPECT_FALSE(WriteWholeFileAtomic(oldPath, "new", &reason));
    EXPECT_FALSE(reason.empty());
    EXPECT_EQ(test::ReadFile(oldPath + "/inside"), oldBytes);
    EXPECT_EQ(dir.Listing(), "save.json");
}

TEST_F(FailedWrite, WhenTheDiskFillsUpHalfway) {
    // A file size limit makes write() fail part way through, even for root.
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    // Passing the limit raises SIGXFSZ, which by default ends the process; when it is ignored,
    // write() returns an error.
    const sighandler_t oldHandler = signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    // Lowers only the soft limit, so an ordinary user can raise it again. The 64 KiB written below
    // runs into it after 1 KiB.
    small.rlim_cur = 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);

    std::string reason;
    const bool written = WriteWholeFileAtomic(oldPath, std::string(64 * 1024, 'x'), &reason);

    // Lifted before any check, because it holds for the whole process and would also hit other
    // files, such as redirected test output.
    setrlimit(RLIMIT_FSIZE, &old);
    signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(written);
    ExpectOldStateKept(reason);
}

TEST_F(FailedWrite, InAReadOnlyFolder) {
    if (geteuid() == 0) {
        GTEST_SKIP() << "root writes into read-only folders";
    }
    chmod(dir.str().c_str(), 0555);
    std::string reason;
    EXPECT_FALSE(WriteWholeFileAtomic(oldPath, "new", &reason));
    chmod(dir.str().c_str(), 0755);
    ExpectOldStateKept(reason);
}

TEST(FileStore, TemporariesLeftByACrashDoNotBreakTheNextWrite) {
    TempDir dir;
    const std::string path = dir.File("save.json");
    WriteFile(path, "old");
    // What a crash between creating and renaming the temporary leaves: a half-written file,
    // one that cannot even be opened again, and one of another file that is not ours to remove.
    WriteFile(dir.File("save.json.tmp.Ab12Cd"), "{\"half");
    WriteFile(dir.File("save.json.tmp.ZZZZZZ"), "");
    // Mode 0 prevents opening, but removing a file needs rights on its folder, not on the file.
    chmod(dir.File("save.json.tmp.ZZZZZZ").c_str(), 0);
    WriteFile(dir.File("other.json.tmp.Ab12Cd"), "{");

    std::string reason;
    ASSERT_TRUE(WriteWholeFileAtomic(path, "new", &reason)) << reason;
    EXPECT_EQ(test::ReadFile(path), "new");
    EXPECT_EQ(dir.Listing(), "other.json.tmp.Ab12Cd save.json");
}

TEST(FileStore, AppendAddsToTheEndAndCreatesTheFile) {
    TempDir dir;
    const std::string path = dir.File("log.jsonl");
    ASSERT_TRUE(AppendToFile(path, "one\n"));
    ASSERT_TRUE(AppendToFile(path, "two\n"));
    EXPECT_EQ(test::ReadFile(path), "one\ntwo\n");

    std::string reason;
    // Append creates a missing file but not a missing folder.
    EXPECT_FALSE(AppendToFile(dir.File("missing/log.jsonl"), "x", &reason));
    EXPECT_FALSE(reason.empty());
}

// What is not a regular file in the appended file's place (a FIFO would block the open until a
// reader came; a folder) is refused at once.
TEST(FileStore, AppendRefusesWhatIsNotARegularFile) {
    TempDir dir;
    ASSERT_EQ(::mkfifo(dir.File("fifo.jsonl").c_str(), 0644), 0);
    std::filesystem::create_directory(dir.File("folder.jsonl"));
    for (const char* name : {"fifo.jsonl", "folder.jsonl"}) {
        std::string reason;
        EXPECT_FALSE(AppendToFile(dir.File(name), "x\n", &reason)) << name;
        EXPECT_FALSE(reason.empty()) << name;
    }
}

// A disk that fills in the middle of an append (the file-size limit makes the kernel write only the
// first bytes, as a full disk does): the append fails and the file is as it was, no torn line.
TEST(FileStore, AFailedAppendLeavesTheFileAsItWas) {
    TempDir dir;
    const std::string path = dir.File("log.jsonl");
    ASSERT_TRUE(AppendToFile(path, "one\n"));
    rlimit was{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &was), 0);
    void (*const signalWas)(int) = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = was;
    small.rlim_cur = 10;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    std::string reason;
    const bool appended = AppendToFile(path, "a line longer than the room left\n", &reason);
    ::setrlimit(RLIMIT_FSIZE, &was);
    std::signal(SIGXFSZ, signalWas);
    EXPECT_FALSE(appended);
    EXPECT_NE(reason.find("cannot append"), std::string::npos) << reason;
    EXPECT_EQ(test::ReadFile(path), "one\n");
    ASSERT_TRUE(AppendToFile(path, "two\n"));
    EXPECT_EQ(test::ReadFile(path), "one\ntwo\n");
}

TEST(FileStore, KeepCopyNeverReplacesAnEarlierCopyOrWhatHoldsAName) {
    TempDir dir;
    const std::string path = dir.File("savedata.json");
    WriteFile(path, "original");
    std::filesystem::create_directory(path + ".bad-1");  // a name taken by a folder
    std::string reason;
    // Names are tried as .bad, .bad-1, .bad-2 and so on. The folder holds .bad-1, so the second
    // copy moves on to .bad-2.
    EXPECT_EQ(KeepCopy(path, "first damage", &reason), path + ".bad") << reason;
    EXPECT_EQ(KeepCopy(path, "second damage", &reason), path + ".bad-2") << reason;
    EXPECT_EQ(KeepCopy(path, "third damage", &reason), path + ".bad-3") << reason;

    EXPECT_EQ(test::ReadFile(path + ".bad"), "first damage");
    EXPECT_EQ(test::ReadFile(path + ".bad-2"), "second damage");
    EXPECT_EQ(test::ReadFile(path + ".bad-3"), "third damage");
    // The copies hold the bytes passed in, not those at path, which stays untouched.
    EXPECT_EQ(test::ReadFile(path), "original");

    EXPECT_EQ(KeepCopy(dir.File("missing/savedata.json"), "x", &reason), std::nullopt);
    EXPECT_FALSE(reason.empty());
}

TEST(FileStore, SweepRemovesOnlyThisFilesTemporaries) {
    TempDir dir;
    const std::string path = dir.File("savedata.json");
    WriteFile(path + ".tmp.a1B2c3", "cut off");
    WriteFile(dir.File("settings.json.tmp.a1B2c3"), "another file's");
    // Five characters follow ".tmp." instead of six, so the sweep must leave it.
    WriteFile(path + ".tmp.short", "not one of ours");
    SweepTemporaries(path);
    EXPECT_EQ(dir.Listing(), "savedata.json.tmp.short settings.json.tmp.a1B2c3");
}

}  // namespace
}  // namespace engine
