// The save file: its exact format, tolerant reading, the fallback, and when it is written.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "game_flow/CSaveData.h"
#include "game_flow/SaveFormat.h"
#include "game_flow/SaveRecordReader.h"
#include "platform/data/RecordJson.h"
#include "support/GameFixture.h"

using namespace engine;

namespace {
// Drives the save component against real files: Load reads the file into m_SaveData, the test
// changes that record, and Save, a loss of focus or the component's destruction writes it out.
// Damaged input is checked both through the component, with its log and the copies it keeps, and
// directly through ReadSaveRecord and SaveFormat::Migrate. Since destruction saves too, tests that
// destroy a component and go on with the file first reset m_SaveData, which leaves nothing to
// write.
class SaveData : public test::GameFixture {
protected:
    CSaveData* Make() { return eng.CreateGameObject("SaveData")->AddComponent<CSaveData>(); }
};
}  // namespace

// Growing pads with zeros and shrinking cuts from the end. SkinInit also sets the first entry to 1
// whatever it held, so {3, 2, 1} becomes {1, 2, 1, 0, 0}.
TEST(CustomSaveDataTest, ResizingKeepsEntriesAndMarksTheFirstSkin) {
    struct Case {
        std::vector<int32_t> before;
        int n;
        std::vector<int32_t> stages, skins;
    } cases[] = {
        {{3, 2, 1}, 5, {3, 2, 1, 0, 0}, {1, 2, 1, 0, 0}},
        {{3, 2, 1}, 2, {3, 2}, {1, 2}},
        {{}, 4, {0, 0, 0, 0}, {1, 0, 0, 0}},
        {{0, 1}, 4, {0, 1, 0, 0}, {1, 1, 0, 0}},
    };
    for (const Case& c : cases) {
        CustomSaveData d;
        // Both lists start out the same, so any difference afterwards comes from the two Init
        // calls.
        d.m_StageStarNum = d.m_SkinFlag = c.before;
        d.StageInit(c.n);
        d.SkinInit(c.n);
        EXPECT_EQ(d.m_StageStarNum, c.stages);
        EXPECT_EQ(d.m_SkinFlag, c.skins);
        EXPECT_EQ(d.m_StageNum, c.n);
        EXPECT_EQ(d.m_SkinNum, c.n);
    }
}

// Compares the whole file as one string, which fixes the order of the members, the absence of
// spaces and the final newline.
TEST_F(SaveData, WritesTheExactFormat) {
    CSaveData* s = Make();
    s->Load();
    s->m_SaveData->StageInit(3);
    s->m_SaveData->SkinInit(2);
    ASSERT_TRUE(s->Save());
    EXPECT_EQ(ReadFile(SavePath()),
              "{\"m_HaveStar\":0,\"m_SkinNum\":2,\"m_StageNum\":3,\"m_BGMOp\":1,\"m_SEOp\":1,\"m_SkinFlag\":[1,0],"
              "\"m_StageStarNum\":[0,0,0]}\n");
    // The path and the text go to the log.
    const auto& lines = Debug::Lines();
    ASSERT_GE(lines.size(), 2u);
    // Saving logs two lines, the path first and the text after it, so they are the last two in the
    // log.
    EXPECT_EQ(lines[lines.size() - 2], SavePath());
    EXPECT_EQ(lines.back().front(), '{');
}

// Members are matched by name, in any order, and unknown ones are ignored. A member missing from a
// record reads as 0 or an empty list, while text that is not a record gives a new one, with both
// sound switches at 1.
TEST_F(SaveData, ReadsTolerantlyByMemberName) {
    struct Case {
        const char* file;
        int stars, bgm, se;
        std::vector<int32_t> stageStars;
    } cases[] = {
        {R"({"m_StageStarNum":[3,1],"m_SEOp":1,"m_BGMOp":0,"m_HaveStar":7,"m_StageNum":2,"m_SkinNum":0,"m_SkinFlag":[]})", 7, 0, 1, {3, 1}},
        {R"({"m_HaveStar":4,"extra":"x","m_More":[1,2],"m_BGMOp":1,"m_SEOp":0})", 4, 1, 0, {}},
        {R"({"m_BGMOp":0})", 0, 0, 0, {}},
        {"\n", 0, 1, 1, {}},            // an empty line: a new record
        {"hello world", 0, 1, 1, {}},   // plain text: a new record
        {"[1,2,3]", 0, 1, 1, {}},       // JSON, but not a record
    };
    for (const Case& c : cases) {
        WriteSave(c.file);
        {
            CSaveData* s = Make();
            s->Load();
            ASSERT_TRUE(s->m_SaveData) << c.file;
            EXPECT_EQ(s->m_SaveData->m_HaveStar, c.stars) << c.file;
            EXPECT_EQ(s->m_SaveData->m_BGMOp, c.bgm) << c.file;
            EXPECT_EQ(s->m_SaveData->m_SEOp, c.se) << c.file;
            EXPECT_EQ(s->m_SaveData->m_StageStarNum, c.stageStars) << c.file;
            s->m_SaveData.reset();  // nothing to write when it goes
            engine::DestroyImmediate(&s->gameObject());
        }
        // A case that is not a record may leave this copy; removing it gives the next case the
        // same starting point. Removing a name that does not exist is no error.
        std::filesystem::remove(SavePath() + ".bad");
    }
}

// The copies take the first free name in the order .bad, .bad-1, .bad-2 and so on. With .bad-1
// occupied by a directory, the three files end up as .bad, .bad-2 and .bad-3.
TEST_F(SaveData, EveryDamagedFileIsKeptUnderAFreshNameBeforeItIsOverwritten) {
    const char* damaged[] = {"{\"m_HaveStar\":12,", "plain text", "[1,2]"};
    std::filesystem::create_directory(SavePath() + ".bad-1");  // a name already taken
    const char* kept[] = {".bad", ".bad-2", ".bad-3"};
    for (int i = 0; i < 3; ++i) {
        WriteSave(damaged[i]);
        CSaveData* s = Make();
        s->Load();
        EXPECT_EQ(s->m_SaveData->m_HaveStar, 0);
        EXPECT_EQ(ReadFile(SavePath()), damaged[i]);  // untouched until the next save
        bool logged = false;
        for (auto& l : Debug::Lines()) logged |= l.find("kept as " + SavePath() + kept[i]) != std::string::npos;
        EXPECT_TRUE(logged) << kept[i];
        ASSERT_TRUE(s->Save());
        // The file now holds the fresh record, recognisable by the music switch at its starting
        // value of 1.
        EXPECT_NE(ReadFile(SavePath()).find("\"m_BGMOp\":1"), std::string::npos);
        s->m_SaveData.reset();
        engine::DestroyImmediate(&s->gameObject());
    }
    // Read only after all three rounds, so this also shows that no later copy replaced an earlier
    // one.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(ReadFile(SavePath() + kept[i]), damaged[i]);
}

TEST_F(SaveData, WhenNoCopyCanBeKeptTheOriginalIsNeverOverwritten) {
    // The "x" in the list is enough to make this file damaged, so a copy is called for before it
    // may be overwritten.
    const std::string original = "{\"m_HaveStar\":9,\"m_StageStarNum\":[3,\"x\"]}";
    WriteSave(original);
    std::filesystem::create_directory(SavePath() + ".bad");
    // Together with .bad this occupies all names up to .bad-999. Directories serve as well as
    // files, since the name only has to be taken.
    for (int i = 1; i < 1000; ++i) std::filesystem::create_directory(SavePath() + ".bad-" + std::to_string(i));
    CSaveData* s = Make();
    s->Load();
    EXPECT_EQ(s->m_SaveData->m_HaveStar, 9);  // repaired in memory
    // Save reports the refusal through its result, and the bytes on disk stay as they were even
    // though the record in memory is usable.
    EXPECT_FALSE(s->Save());
    EXPECT_EQ(ReadFile(SavePath()), original);
    bool logged = false;
    for (auto& l : Debug::Lines()) logged |= l.find("is not written") != std::string::npos;
    EXPECT_TRUE(logged);
    s->m_SaveData.reset();
}

// Numbers too large for 32 bits stop at the limit, so 4294967296 becomes 2147483647. A count that
// makes no sense takes its list's length: -2 beside three skins becomes 3. Stars are held to 0 to
// 3, so 9 becomes 3, and a bad list entry becomes 0 in its place, which keeps the later stages
// aligned. The other members keep their values.
TEST_F(SaveData, ADamagedMemberIsRepairedAloneAndNamed) {
    struct Case {
        const char* file;
        int32_t stars, skinNum, stageNum, bgm;
        std::vector<int32_t> skins, stageStars;
        std::vector<const char*> named;
    } cases[] = {
        {R"({"m_HaveStar":7,"m_StageNum":4,"m_StageStarNum":[3,"x",2,1.0]})", 7, 0, 4, 0, {}, {3, 0, 2, 1},
         {"m_StageStarNum[1] (not a number", "m_StageStarNum[3] (not a whole number"}},
        {R"({"m_HaveStar":4294967296,"m_SkinNum":-2,"m_SkinFlag":[1,0,1]})", INT32_MAX, 3, 0, 0, {1, 0, 1}, {},
         {"m_HaveStar (not a 32-bit integer: 4294967296, now 2147483647)", "m_SkinNum (not a count: -2, now the list's length 3)"}},
        {R"({"m_HaveStar":-5,"m_BGMOp":"on","m_StageStarNum":[9,-1,2],"m_StageNum":3})", 0, 0, 3, 1, {}, {3, 0, 2},
         {"m_HaveStar (out of range: -5, now 0)", "m_BGMOp (not a number", "m_StageStarNum[0] (out of range: 9, now 3)"}},
        {R"({"m_HaveStar":3,"m_SkinFlag":{"a":1},"m_StageNum":1e300})", 3, 0, 0, 0, {}, {},
         {"m_SkinFlag (not a list", "m_StageNum (not a count"}},
    };
    for (const Case& c : cases) {
        // The log is emptied for each case, so a repair named by an earlier file cannot satisfy
        // this one.
        Debug::Clear();
        WriteSave(c.file);
        CSaveData* s = Make();
        s->Load();
        const CustomSaveData& d = *s->m_SaveData;
        EXPECT_EQ(d.m_HaveStar, c.stars) << c.file;
        EXPECT_EQ(d.m_SkinNum, c.skinNum) << c.file;
        EXPECT_EQ(d.m_StageNum, c.stageNum) << c.file;
        EXPECT_EQ(d.m_BGMOp, c.bgm) << c.file;
        EXPECT_EQ(d.m_SkinFlag, c.skins) << c.file;
        EXPECT_EQ(d.m_StageStarNum, c.stageStars) << c.file;
        std::string log;
        for (auto& l : Debug::Lines()) log += l + "\n";
        for (const char* n : c.named) EXPECT_NE(log.find(n), std::string::npos) << n << " in\n" << log;
        // One bad member is enough for the whole file to be kept aside.
        EXPECT_NE(log.find("kept as"), std::string::npos) << log;
        s->m_SaveData.reset();
        engine::DestroyImmediate(&s->gameObject());
    }
}

TEST_F(SaveData, ASoundFileIsNotCopiedAndStaleTemporariesGoAtTheStart) {
    WriteSave(R"({"m_HaveStar":2,"m_SkinNum":1,"m_StageNum":1,"m_BGMOp":1,"m_SEOp":0,"m_SkinFlag":[1],"m_StageStarNum":[3]})");
    // The suffix after ".tmp." varies between saves, so Load has to recognise the leftover by the
    // start of its name.
    std::ofstream(SavePath() + ".tmp.Ab12Cd") << R"({"m_HaveStar":1)";  // a save killed mid-write
    CSaveData* s = Make();
    s->Load();
    EXPECT_EQ(s->m_SaveData->m_StageStarNum, std::vector<int32_t>{3});
    EXPECT_FALSE(std::filesystem::exists(SavePath() + ".tmp.Ab12Cd"));
    EXPECT_FALSE(std::filesystem::exists(SavePath() + ".bad"));
}

// The second Load keeps the record in memory, so changes not yet saved are not replaced by what
// the file holds.
TEST_F(SaveData, LoadReadsTheFileOnceARun) {
    WriteSave(R"({"m_HaveStar":1})");
    CSaveData* s = Make();
    s->Load();
    WriteSave(R"({"m_HaveStar":9})");
    s->Load();
    EXPECT_EQ(s->m_SaveData->m_HaveStar, 1);
}

// Only the component behind Instance writes. The first one made takes that place, and a second one
// goes away without touching the file.
TEST_F(SaveData, FocusLossAndDestructionSaveOnlyTheRegisteredOne) {
    CSaveData* s = Make();
    eng.SetFocus(false);  // no record yet: nothing written
    EXPECT_FALSE(std::filesystem::exists(SavePath()));
    s->Load();
    CSaveData* copy = Make();
    Frames(1);  // the copy removes itself at the end of the frame
    EXPECT_EQ(CSaveData::Instance(), s);
    // Still no file: loading does not write one, and neither did the end of the copy.
    EXPECT_FALSE(std::filesystem::exists(SavePath()));
    (void)copy;
    s->m_SaveData->m_HaveStar = 5;
    eng.SetFocus(false);
    EXPECT_NE(ReadFile(SavePath()).find("\"m_HaveStar\":5"), std::string::npos);
    s->m_SaveData->m_HaveStar = 6;
    // The 6 was set after the last save, so finding it in the file shows that destruction itself
    // wrote the record.
    engine::DestroyImmediate(&s->gameObject());
    EXPECT_NE(ReadFile(SavePath()).find("\"m_HaveStar\":6"), std::string::npos);
    EXPECT_EQ(CSaveData::Instance(), nullptr);
}

// Kill safety: a game killed (SIGKILL) at random moments while it saves over and over leaves a save
// that reads cleanly, and the next start leaves no temporary file behind.
TEST_F(SaveData, KilledAtAnyMomentOfASaveTheFileStillReadsCleanly) {
    // A fixed seed repeats the same delays in each run; where in a save a kill lands still depends
    // on how the system schedules the child.
    std::mt19937 rng(424242);
    int cutMidSave = 0;  // rounds that left a temporary: the kill landed inside a save
    for (int round = 0; round < 24; ++round) {
        CSaveData* s = Make();
        s->Load();
        s->m_SaveData->StageInit(20);
        s->m_SaveData->SkinInit(4);
        // A complete file must exist before the fork, as the child may be killed before it
        // finishes its first save.
        ASSERT_TRUE(s->Save());
        // The child gets its own copy of the record and works on the same path, while the parent's
        // record stays unchanged. The child does not leave its loop, so it runs none of the test
        // code below.
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {  // the game, saving as fast as it can until it is killed
            for (int32_t n = 0;; ++n) {
                s->m_SaveData->m_HaveStar = n;
                // The index stays inside the 20 stages and the value inside 0 to 3, so a fully
                // written file gives the reader nothing to repair.
                s->m_SaveData->m_StageStarNum[static_cast<size_t>(n % 20)] = n % 4;
                s->Save();
                // Each save logs its text; clearing keeps the log from growing for as long as the
                // loop runs.
                Debug::Clear();
            }
        }
        ::usleep(std::uniform_int_distribution<useconds_t>(200, 20000)(rng));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        // The wait above ensures the child is gone before the directory is examined. A child that
        // had ended by itself would not pass here.
        ASSERT_TRUE(WIFSIGNALED(status));
        s->m_SaveData.reset();  // this process's copy must not write
        engine::DestroyImmediate(&s->gameObject());

        // Counted before the next Load, because that call removes the temporaries.
        for (const auto& e : std::filesystem::directory_iterator(data.path))
            cutMidSave += e.path().filename().string().starts_with("savedata.json.tmp.");

        // The next start: the file reads as a sound record and the temporaries are gone.
        Debug::Clear();
        CSaveData* next = Make();
        next->Load();
        // A log line with the words "save file" is taken as a report of trouble with the file, so
        // a sound read must produce none.
        for (auto& l : Debug::Lines()) EXPECT_EQ(l.find("save file"), std::string::npos) << "round " << round << ": " << l;
        EXPECT_EQ(next->m_SaveData->m_StageStarNum.size(), 20u) << "round " << round;
        // The dot at the end of the searched name matters: it matches temporaries and kept copies,
        // but not savedata.json itself.
        for (const auto& e : std::filesystem::directory_iterator(data.path))
            EXPECT_EQ(e.path().filename().string().find("savedata.json."), std::string::npos)
                << "round " << round << ": left behind: " << e.path().filename();
        next->m_SaveData.reset();
        engine::DestroyImmediate(&next->gameObject());
    }
    // Without a kill inside a save the rounds above would pass and prove nothing, so that counts
    // as a failure too.
    EXPECT_GT(cutMidSave, 0) << "no kill landed inside a save";
}

// Every repair of a damaged file, named exactly, and the record it leaves.
TEST(SaveRecordReaderTest, DamagedMembersGetTodaysRepairs) {
    // The wanted records list stars, skin count, stage count, music, sound, skin flags and stage
    // stars. Fractions are cut towards zero, so 2.9 gives 2, before the range is applied. Only the
    // stars have a narrow range: a switch of -7 and a skin flag of -9 stay as they are. A sound
    // switch that is not a number falls back to 1, the value of a new record.
    struct Case {
        const char* file;
        CustomSaveData want;
        std::vector<std::string> repairs;
    } cases[] = {
        {R"({"m_HaveStar":2.9,"m_BGMOp":-7,"m_SEOp":[1]})", {2, 0, 0, -7, 1, {}, {}},
         {"m_HaveStar (not a whole number: 2.9, now 2)", "m_SEOp (not a number: [1], now 1)"}},
        {R"({"m_HaveStar":-1e30,"m_SkinNum":2.0,"m_SkinFlag":[5,-9,true],"m_StageNum":"3","m_StageStarNum":[4,-2,1.5]})",
         {0, 3, 3, 0, 0, {5, -9, 0}, {3, 0, 1}},
         {"m_HaveStar (not a whole number: -1e+30, now 0)", "m_SkinNum (not a count: 2.0, now the list's length 3)",
          "m_SkinFlag[2] (not a number: true, now 0)", "m_StageNum (not a number: \"3\", now the list's length 3)",
          "m_StageStarNum[0] (out of range: 4, now 3)", "m_StageStarNum[1] (out of range: -2, now 0)",
          "m_StageStarNum[2] (not a whole number: 1.5, now 1)"}},
        {R"({"m_SEOp":9999999999,"m_BGMOp":-9999999999,"m_StageStarNum":null,"m_SkinNum":5})", {0, 5, 0, INT32_MIN, INT32_MAX, {}, {}},
         {"m_SEOp (not a 32-bit integer: 9999999999, now 2147483647)",
          "m_BGMOp (not a 32-bit integer: -9999999999, now -2147483648)", "m_StageStarNum (not a list: null, now empty)"}},
        // A sound record: nothing to repair, and counts may differ from their lists' lengths.
        {R"({"m_HaveStar":3,"m_SkinNum":4,"m_StageNum":1,"m_BGMOp":0,"m_SEOp":2,"m_SkinFlag":[1,0],"m_StageStarNum":[3,2]})",
         {3, 4, 1, 0, 2, {1, 0}, {3, 2}},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        std::string error;
        // Goes straight from parsed JSON to the reader, with no component or save file involved.
        // The parse result is dereferenced unchecked, so each case must be valid JSON.
        const SaveRecordRead read = ReadSaveRecord(*ParseJson(c.file, error));
        // Comparing the JSON text covers all members at once and shows the difference readably
        // when it fails.
        EXPECT_EQ(RecordToJson(read.record), RecordToJson(c.want));
        std::vector<std::string> repairs = read.repairs, want = c.repairs;
        // Both lists are sorted, so the order of the reports is free, but an extra, missing or
        // reworded one still fails.
        std::sort(repairs.begin(), repairs.end());
        std::sort(want.begin(), want.end());
        EXPECT_EQ(repairs, want);
    }
}

// Today's files read back to the same record and are written again byte for byte, with no repair.
TEST_F(SaveData, TodaysFilesRoundTripUnchanged) {
    // Unusual values are included on purpose: a switch of -3, skin flags of 7 and -1, and counts
    // that differ from their lists. Reading must leave them all alone, or the rewritten file would
    // change.
    const char* files[] = {
        "{\"m_HaveStar\":0,\"m_SkinNum\":2,\"m_StageNum\":3,\"m_BGMOp\":1,\"m_SEOp\":1,\"m_SkinFlag\":[1,0],\"m_StageStarNum\":[0,0,0]}\n",
        "{\"m_HaveStar\":2147483647,\"m_SkinNum\":4,\"m_StageNum\":2,\"m_BGMOp\":0,\"m_SEOp\":-3,\"m_SkinFlag\":[1,7,0,-1],"
        "\"m_StageStarNum\":[3,1]}\n",
        "{\"m_HaveStar\":5,\"m_SkinNum\":9,\"m_StageNum\":0,\"m_BGMOp\":1,\"m_SEOp\":0,\"m_SkinFlag\":[],\"m_StageStarNum\":[]}\n",
    };
    for (const char* file : files) {
        SCOPED_TRACE(file);
        WriteSave(file);
        Debug::Clear();
        CSaveData* s = Make();
        s->Load();
        ASSERT_TRUE(s->Save());
        // The file was rewritten by the Save above, so equal text shows that reading and writing
        // lose nothing between them.
        EXPECT_EQ(ReadFile(SavePath()), file);
        for (const std::string& l : Debug::Lines()) EXPECT_EQ(l.find("save file"), std::string::npos) << l;
        EXPECT_FALSE(std::filesystem::exists(SavePath() + ".bad"));
        s->m_SaveData.reset();
        engine::DestroyImmediate(&s->gameObject());
    }
}

// A made-up history of three formats: format 1 kept the stars as "stars", format 2 the music
// switch as true or false; today's (3) is the record's. Each file goes through the steps its
// format still needs, in order, before the read.
TEST(SaveFormatTest, AnOlderFormatIsLiftedStepByStepBeforeTheRead) {
    // The position gives the format a step starts from: the first lifts 1 to 2, the second 2 to 3.
    // Two steps therefore make 3 the current format.
    static const SaveFormat::Step steps[] = {
        [](Json& f) {
            if (const auto it = f.find("stars"); it != f.end()) {
                // The value is copied to its new name before the old member, and the iterator to
                // it, go away.
                f["m_HaveStar"] = *it;
                f.erase("stars");
            }
        },
        [](Json& f) {
            // Only true and false are converted, so a switch that is already a number passes
            // through unchanged.
            if (const auto it = f.find("m_BGMOp"); it != f.end() && it->is_boolean()) *it = it->get<bool>() ? 1 : 0;
        },
    };
    // A file without a version counts as format 1 and takes both steps. Format 2 takes only the
    // second, so its stray "stars" is ignored and m_HaveStar stays 1. An unknown version, 4 or
    // "two", is logged, takes no step and keeps its mark; the members are then read as they stand.
    struct Case {
        const char* file;
        int32_t stars, bgm;
        Json version;  // noted in the file afterwards
        const char* logged;
    } cases[] = {
        {R"({"stars":4,"m_BGMOp":false,"m_SEOp":1})", 4, 0, 3, "lifted from format 1 to 3"},
        {R"({"m_Version":2,"stars":4,"m_HaveStar":1,"m_BGMOp":true})", 1, 1, 3, "lifted from format 2 to 3"},
        {R"({"m_Version":3,"m_HaveStar":2,"m_BGMOp":0})", 2, 0, 3, ""},
        {R"({"m_Version":4,"stars":4,"m_BGMOp":0})", 0, 0, 4, "format 4 is not one this game reads (1 to 3)"},
        {R"({"m_Version":"two","m_HaveStar":5})", 5, 0, "two", "format \"two\" is not one this game reads"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        Debug::Clear();
        std::string error;
        Json file = *ParseJson(c.file, error);
        // Changes the file in place, which is why it is a copy of the parse result and not const.
        SaveFormat::Migrate(file, steps);
        EXPECT_EQ(file[SaveFormat::kVersionKey], c.version);
        const SaveRecordRead read = ReadSaveRecord(file);
        EXPECT_EQ(read.record.m_HaveStar, c.stars);
        EXPECT_EQ(read.record.m_BGMOp, c.bgm);
        // A switch still holding true or false would be reported here as not a number, so an empty
        // list shows that the lift came before the read.
        EXPECT_TRUE(read.repairs.empty());
        std::string log;
        for (const std::string& l : Debug::Lines()) log += l;
        // An empty expectation means silence: a file already in the current format must log
        // nothing.
        if (*c.logged) EXPECT_NE(log.find(c.logged), std::string::npos) << log;
        else EXPECT_EQ(log, "");
    }
}

// Uses the game's own steps instead of a made-up list. A missing version and version 1 both count
// as current, and the first file must not even gain a version member.
TEST(SaveFormatTest, TodaysFilesHaveNothingToLift) {
    std::string error;
    for (const char* text : {R"({"m_HaveStar":1})", R"({"m_Version":1,"m_HaveStar":1})"}) {
        Json file = *ParseJson(text, error);
        const Json before = file;
        SaveFormat::Migrate(file);
        EXPECT_EQ(file, before) << text;
    }
}
