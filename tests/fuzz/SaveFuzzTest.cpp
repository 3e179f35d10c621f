// The save reader under fuzzed files: every load ends quickly with a record, the log names a
// damaged file, and the original bytes are still on disk after the next save.
#include <chrono>
#include <filesystem>
#include <fstream>

#include <sys/stat.h>

#include "Mutator.h"
#include "game_flow/CSaveData.h"
#include "support/GameFixture.h"

using namespace engine;

namespace {

// The counts match the lists, 3 skins with three flags and 5 stages with five star entries, so the
// mutation is the only damage in a case.
const std::string kSound =
    R"({"m_HaveStar":14,"m_SkinNum":3,"m_StageNum":5,"m_BGMOp":1,"m_SEOp":0,"m_SkinFlag":[1,0,1],"m_StageStarNum":[3,2,3,1,0]})";

// Check runs one load and save on given bytes, and three of the tests feed it. The non-regular
// files have a loop of their own, because Check writes its bytes through the save path and expects
// Save to succeed.
class SaveFuzz : public test::GameFixture {
protected:
    // Loads `bytes` as the save file, saves, and checks the promises; `what` names the case.
    void Check(const std::string& bytes, const std::string& what) {
        namespace fs = std::filesystem;
        // A .bad copy left by the previous case could pass for this one's, so the folder and the
        // log both start empty.
        for (const auto& e : fs::directory_iterator(data.path)) fs::remove_all(e.path());
        Debug::Clear();
        WriteSave(bytes);

        const auto start = std::chrono::steady_clock::now();
        CSaveData* s = eng.CreateGameObject("SaveData")->AddComponent<CSaveData>();
        s->Load();
        ASSERT_TRUE(s->m_SaveData) << what;
        const bool saved = s->Save();
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2)) << what;
        EXPECT_TRUE(saved) << what;

        // The original is on disk: rewritten unchanged, or kept byte for byte under a .bad name.
        const std::string now = ReadFile(SavePath());
        bool kept = now == bytes;
        std::string keptAs;
        // The name is matched by prefix only, whatever follows ".bad"; the content decides whether
        // it is this case's copy.
        for (const auto& e : fs::directory_iterator(data.path))
            if (e.path().filename().string().starts_with("savedata.json.bad") && ReadFile(e.path().string()) == bytes) {
                kept = true;
                keptAs = e.path().string();
            }
        if (!keptAs.empty()) {
            bool named = false;
            for (auto& l : Debug::Lines()) named |= l.find("kept as " + keptAs) != std::string::npos;
            EXPECT_TRUE(named) << what << ": the log does not name " << keptAs;
        }
        if (!kept) {  // only a sound record may be rewritten without a copy, and it must read the same
            std::string error;
            // With no copy kept, the original must parse to an object, and each listed member it
            // has must reappear in the new file as text, for example "m_StageNum":5. This relies
            // on Save writing no space after the colon. Members the original lacks are not
            // compared.
            const auto before = ParseJson(bytes, error);
            ASSERT_TRUE(before && before->is_object()) << what << ": damaged, yet no copy was kept";
            for (const char* m : {"m_HaveStar", "m_SkinNum", "m_StageNum", "m_BGMOp", "m_SEOp", "m_SkinFlag", "m_StageStarNum"})
                if (before->contains(m)) {
                    EXPECT_NE(now.find(std::string("\"") + m + "\":" + (*before)[m].dump()), std::string::npos) << what << ": " << m;
                }
        }
        s->m_SaveData.reset();
        engine::DestroyImmediate(&s->gameObject());
    }
};

}  // namespace

TEST_F(SaveFuzz, EveryMemberOfEveryKind) {
    std::string error;
    const Json sound = *ParseJson(kSound, error);
    std::vector<std::string> places;
    fuzz::Mutator::Places(sound, "", places);
    for (const std::string& place : places)
        for (const std::string& value : fuzz::Replacements()) {
            Check(fuzz::Mutator::WithValueAt(sound, place, value), value + " at '" + place + "'");
            // An ASSERT inside Check returns from Check alone and skips its cleanup, so the loop
            // has to stop here itself.
            if (HasFatalFailure()) return;
        }
}

TEST_F(SaveFuzz, RandomMutations) {
    // One generator serves the whole loop, so a case depends on the draws before it: to repeat
    // case 57, use the printed seed and run from case 0.
    fuzz::Mutator m(fuzz::Seed());
    const int n = fuzz::Iterations(2000);
    for (int i = 0; i < n; ++i) {
        std::string what;
        const std::string bytes = m.Mutate(kSound, what);
        Check(bytes, "case " + std::to_string(i) + " (seed " + std::to_string(fuzz::Seed()) + "): " + what);
        if (HasFatalFailure()) return;
    }
}

TEST_F(SaveFuzz, HugeCountsAndFiles) {
    std::string longList = R"({"m_HaveStar":1,"m_StageNum":200000,"m_StageStarNum":[)";
    for (int i = 0; i < 200000; ++i) longList += i ? ",3" : "3";
    longList += "]}";
    Check(longList, "200000 stage entries");
    // 5u << 20 is 5,242,880 spaces. JSON allows leading space, so the size is the only thing wrong
    // with this file.
    Check(std::string(5u << 20, ' ') + kSound, "a file past the size limit");
    // No lists come with these counts: a reader that sized its lists from them would ask for two
    // billion entries.
    Check(R"({"m_StageNum":2147483647,"m_SkinNum":2147483647})", "counts at the 32-bit limit");
}

TEST_F(SaveFuzz, NonRegularFilesAreRefusedAtOnceAndNotReplaced) {
    namespace fs = std::filesystem;
    struct Case {
        const char* what;
        std::function<void(const std::string&)> make;
    } cases[] = {
        {"a FIFO", [](const std::string& p) { ::mkfifo(p.c_str(), 0644); }},
        {"a folder", [](const std::string& p) { fs::create_directory(p); }},
        {"a link loop", [](const std::string& p) { fs::create_symlink(p, p); }},
        {"a link to a device", [](const std::string& p) { fs::create_symlink("/dev/zero", p); }},
    };
    for (const Case& c : cases) {
        // remove_all deletes a link itself and not its target, so the link to /dev/zero is cleared
        // without touching the device.
        for (const auto& e : fs::directory_iterator(data.path)) fs::remove_all(e.path());
        c.make(SavePath());
        const auto start = std::chrono::steady_clock::now();
        CSaveData* s = eng.CreateGameObject("SaveData")->AddComponent<CSaveData>();
        // A plain open of the FIFO would wait for a writer that does not come, and /dev/zero has
        // no end to read to.
        s->Load();
        EXPECT_TRUE(s->m_SaveData) << c.what;
        EXPECT_FALSE(s->Save()) << c.what;  // what holds the name is not ours to replace
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1)) << c.what;
        // symlink_status looks at the name itself without following it, so it also works on the
        // loop; a regular file here would mean Save had replaced the entry.
        EXPECT_TRUE(fs::symlink_status(SavePath()).type() != fs::file_type::regular) << c.what;
        s->m_SaveData.reset();
        engine::DestroyImmediate(&s->gameObject());
    }
}
