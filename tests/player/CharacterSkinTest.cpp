// Skins: a style file builds the very tree the character baker used to write out whole; a missing
// or broken one is left out, another skin stands in, and with none the placeholder stays.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "GameComponents.h"
#include "platform/core/Engine.h"
#include "platform/storage/JsonReader.h"
#include "player/CharacterSkin.h"
#include "player/ModelDataSetup.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {
namespace fs = std::filesystem;

class CharacterSkins : public test::EngineFixture {
protected:
    CharacterSkins() { RegisterAllComponents(); }
    // The player's and the puppet's holders, each with its placeholder, and a skin swapper over `skins`.
    ModelDataSetup* SkinSwapper(const std::vector<std::string>& skins) {
        GameObject* player = eng.CreateGameObject("Player");
        GameObject* puppets = eng.CreateGameObject("PuppetRoot");
        eng.CreateGameObject("Placeholder", &player->transform());
        eng.CreateGameObject("PlaceholderPuppet", &puppets->transform());
        // The component is added before its list and holders are set, so the tests call TitleSetUp
        // themselves once everything is in place.
        auto* setup = eng.CreateGameObject("ModelSetUp")->AddComponent<ModelDataSetup>();
        for (const std::string& skin : skins) setup->m_ModelDataList.emplace_back(skin);
        setup->m_PlayerObj = player;
        setup->m_PuppetObj = puppets;
        return setup;
    }
};

// Object by object: the first member that differs, named by its object's path.
void ExpectSameObject(const Json& built, const Json& baked, const std::string& path) {
    // This pass goes over the baked keys, so a member the built tree lacks or holds with another
    // value shows up. Children are skipped here because the recursion below compares them one by
    // one, which names the exact object instead of reporting a whole subtree as different.
    for (auto it = baked.begin(); it != baked.end(); ++it) {
        if (it.key() == "children") continue;
        // The lookup on the next line needs the key to exist. A fatal failure returns from this
        // call only, so the caller still goes on to the sibling objects.
        ASSERT_TRUE(built.contains(it.key())) << path << ": no '" << it.key() << "'";
        EXPECT_EQ(built[it.key()], it.value()) << path << ": '" << it.key() << "' differs";
    }
    // The reverse pass finds members only the built tree has. It does not skip "children": a built
    // object with an empty child list fails here if the baked one has no such key, though the
    // counts below would agree.
    for (auto it = built.begin(); it != built.end(); ++it)
        EXPECT_TRUE(baked.contains(it.key())) << path << ": '" << it.key() << "' was not in the baked file";
    const Json none = Json::array();
    const Json& kids = built.contains("children") ? built["children"] : none;
    const Json& bakedKids = baked.contains("children") ? baked["children"] : none;
    // Has to hold before the loop, which indexes both lists with the same i.
    ASSERT_EQ(kids.size(), bakedKids.size()) << path << ": child count";
    for (size_t i = 0; i < kids.size(); ++i)
        ExpectSameObject(kids[i], bakedKids[i], path + "/" + bakedKids[i].value("name", "?"));
}

// Counts the object itself and everything beneath it: a root with two children, one of which has a
// child of its own, gives 4.
int CountObjects(const Json& o) {
    int n = 1;
    if (o.contains("children"))
        for (auto& k : o["children"]) n += CountObjects(k);
    return n;
}
}  // namespace

// baked/ holds skins as the baker wrote them whole, before skins became styles.
TEST_F(CharacterSkins, AStyleBuildsTheTreeTheBakerWrote) {
    const fs::path bakedDir = fs::path(FD_TESTS_DIR) / "player/baked";
    int compared = 0;
    for (const auto& entry : fs::directory_iterator(bakedDir)) {
        const std::string stem = entry.path().stem().string();
        SCOPED_TRACE(stem);
        std::string error;
        std::optional<Json> old = ReadJsonFile(entry.path().string(), error);
        ASSERT_TRUE(old) << error;
        // The baker named its roots "Skin<n>", and the references inside are paths from the root.
        std::string text = old->dump();
        // The leading quote ties the match to the start of a JSON string and the closing slash to
        // the whole root name, so "Skin1" does not match inside "Skin12".
        const std::string oldRoot = "\"/" + (*old)["name"].get<std::string>() + "/";
        // The step is the length of the text just put in: a quote, two slashes and the stem, so 10
        // for a stem of seven letters. Searching on from behind it keeps the loop from finding its
        // own replacement again when the old name and the stem are the same.
        for (size_t at = 0; (at = text.find(oldRoot, at)) != std::string::npos; at += stem.size() + 3)
            text.replace(at, oldRoot.size(), "\"/" + stem + "/");
        Json baked = Json::parse(text);
        // The root's own name has no slashes around it, so the replacement above leaves it alone
        // and it is set here.
        baked["name"] = stem;
        auto skin = CharacterSkin::Load("characters/" + stem);
        ASSERT_TRUE(skin);
        // A floor on the size, so that two nearly empty trees cannot pass as equal.
        EXPECT_GT(CountObjects(skin->tree.root), 50);
        ExpectSameObject(skin->tree.root, baked, "/" + stem);
        ++compared;
    }
    // Without this an empty baked folder would pass with nothing compared.
    EXPECT_GT(compared, 0);
}

TEST_F(CharacterSkins, AMissingOrBrokenStyleLogsAndLeavesThePlaceholder) {
    test::TempDir assets;
    fs::create_directories(assets.path / "characters");
    Assets::SetRoot(assets.str());
    const struct {
        const char* file;  // under characters/, "" for no file at all
        const char* text;
        const char* why;
    } cases[] = {
        {"", "", "no such skin"},
        {"torn", R"({"name": "Torn", "top": [1, 0)", "the file does not read"},
        {"list", R"([1, 2, 3])", "not a skin style"},
        {"typo", R"({"name": "Typo", "proportions": {"heigth": 1.5}})", "1 bad field"},
        {"wrong", R"({"name": "Wrong", "accessories": [{"bone": "Head", "shape": "Pyramid"}]})", "1 bad field"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        const std::string name = *c.file ? c.file : "absent";
        if (*c.file) std::ofstream(assets.path / "characters" / (name + ".json")) << c.text;
        // The log is emptied for each case, so a line left by an earlier one cannot satisfy the
        // search below.
        Debug::Clear();

        ModelDataSetup* setup = SkinSwapper({"characters/" + name});
        GameObject* player = setup->m_PlayerObj.Get();
        GameObject* puppets = setup->m_PuppetObj.Get();
        setup->TitleSetUp();

        EXPECT_EQ(player->transform().GetChild(0)->gameObject().name, "Placeholder");
        EXPECT_EQ(puppets->transform().GetChild(0)->gameObject().name, "PlaceholderPuppet");
        bool logged = false;
        // File, reason and outcome must all stand in the same line. The last two cases share the
        // reason "1 bad field", and only the file name tells them apart.
        for (auto& line : Debug::Lines())
            logged |= line.find("characters/" + name + ".json") != std::string::npos && line.find(c.why) != std::string::npos &&
                      line.find("the skin is left out") != std::string::npos;
        EXPECT_TRUE(logged) << "no line naming the file and why";
        // The next case creates objects with the same names, so this case's are removed first.
        for (GameObject* go : {player, puppets, &setup->gameObject()}) eng.DestroyImmediate(go);
    }
}

TEST_F(CharacterSkins, ABrokenChosenSkinHasTheFirstSkinThatLoadsStandInForIt) {
    test::TempDir assets;
    fs::create_directories(assets.path / "characters");
    std::ofstream(assets.path / "characters" / "skin_00.json") << R"({"name": "Torn", "top": [1, 0)";
    fs::copy_file(fs::path(FD_ASSET_DIR) / "characters" / "skin_01.json", assets.path / "characters" / "skin_01.json");
    Assets::SetRoot(assets.str());
    Debug::Clear();

    // Skin 0 is torn and skin 2 has no file under this root, which leaves skin 1 as the only one
    // that can load.
    ModelDataSetup* setup = SkinSwapper({"characters/skin_00", "characters/skin_01", "characters/skin_02"});
    GameObject* player = setup->m_PlayerObj.Get();
    GameObject* puppets = setup->m_PuppetObj.Get();
    setup->TitleSetUp();

    EXPECT_NE(player->transform().GetChild(0)->gameObject().name, "Placeholder") << "skin 1's doll is in place";
    EXPECT_NE(puppets->transform().GetChild(0)->gameObject().name, "PlaceholderPuppet");
    EXPECT_EQ(setup->m_UseIndex, 0) << "the choice itself is kept";
    const std::vector<std::string>& lines = Debug::Lines();
    // The whole line is compared, prefix included, so any change to the message's wording has to
    // be made here too.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "warning: skin 0 does not load; skin 1 stands in for it"), lines.end());
}
