// The scene loader: fields, references, enums, and the warnings bad data gets.
#include <fstream>

#include "platform/data/ComponentRegistry.h"
#include "platform/data/DataRewrite.h"
#include "platform/data/StateDump.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {
enum class Mode : int32_t { Still, Moving };
}
ENGINE_ENUM_NAMES(Mode, "Still", "Moving")

namespace {
// An element type with a field table of its own, so a list of them loads member by member.
struct Step {
    int32_t count = 0;
    Vec3 at{0.0f};
    static void Fields(FieldList<Step>& f) {
        f("count", &Step::count);
        f("at", &Step::at);
    }
};
// Has a field of each kind the tests below need: an enum, a number, a list of structs, a reference
// to an object, one to a component, and an asset.
class Probe : public Behaviour {
public:
    Mode mode = Mode::Still;
    float speed = 1.0f;
    std::vector<Step> steps;
    Ref<GameObject> other;
    Ref<Probe> peer;
    SpritePtr sprite;
    static void Fields(FieldList<Probe>& f) {
        f("mode", &Probe::mode);
        f("speed", &Probe::speed);
        f("steps", &Probe::steps);
        f("other", &Probe::other);
        f("peer", &Probe::peer);
        f("sprite", &Probe::sprite);
    }
};

class Loader : public test::EngineFixture {
protected:
    Loader() {
        ComponentRegistry::Register<Probe>("Probe");
        Assets::SetRoot(assets.str());
        std::filesystem::create_directories(assets.path / "scenes");
        std::filesystem::create_directories(assets.path / "sprites");
        // The contents are not a picture. The tests look at whether the sprite is found and at its
        // path, not at its pixels.
        std::ofstream(assets.path / "sprites/dot.png") << "png";
    }
    // The root is shared by the whole test program, so it goes back to the real assets folder when
    // the test ends.
    ~Loader() override { Assets::SetRoot(FD_ASSET_DIR); }
    // Takes the bare scene name, as LoadSceneNow does. The stream closes at the end of the
    // statement, so the scene can be loaded right after.
    void WriteScene(const std::string& name, const std::string& json) {
        std::ofstream(assets.path / "scenes" / (name + ".json")) << json;
    }
    test::TempDir assets;
};
}  // namespace

TEST_F(Loader, FieldsReferencesAndEnumsLoad) {
    // A refers to /B/C, which comes later in the file and sits under an inactive parent.
    // References therefore have to be resolved after the objects exist, and must reach inactive
    // ones.
    WriteScene("S", R"({"objects":[
      {"name":"A","position":[1,2,3],"components":[{"type":"Probe","mode":"Moving","speed":2.5,
        "steps":[{"count":3,"at":[0,1,0]}],"other":"/B/C","peer":"/B/C","sprite":"sprites/dot.png"}]},
      {"name":"B","active":false,"children":[{"name":"C","components":[{"type":"Probe","enabled":false,"mode":1}]}]}]})");
    ASSERT_TRUE(eng.LoadSceneNow("S"));
    EXPECT_EQ(Warnings(), 0);
    Probe* a = GameObject::Find("A")->GetComponent<Probe>();
    EXPECT_EQ(a->mode, Mode::Moving);
    EXPECT_FLOAT_EQ(a->speed, 2.5f);
    ASSERT_EQ(a->steps.size(), 1u);
    EXPECT_EQ(a->steps[0].count, 3);
    ASSERT_TRUE(a->other);
    EXPECT_EQ(a->other->Path(), "/B/C");
    ASSERT_TRUE(a->peer);
    // Of the two Probes just C's is disabled, so this shows that the path led to C's component and
    // not to A's own.
    EXPECT_FALSE(a->peer->enabled());
    EXPECT_EQ(a->sprite->path, "sprites/dot.png");

    const Json dump = StateDump::Object(*GameObject::Find("A"));
    EXPECT_EQ(dump["position"], Json::parse("[1.0,2.0,3.0]"));
    const Json& fields = dump["components"][0]["fields"];
    // The dump gives an enum as its number and a reference as the path of its object.
    EXPECT_EQ(fields["mode"], 1);
    EXPECT_EQ(fields["other"], "/B/C");
    EXPECT_EQ(fields["steps"][0]["count"], 3);
}

TEST_F(Loader, BadDataIsNamedAndLoadingGoesOn) {
    WriteScene("Bad", R"({"objects":[
      {"name":"A","colour":1,"components":[{"type":"Nope"},
        {"type":"Probe","speeed":1,"speed":"fast","mode":"Sideways","other":"/Missing","sprite":"sprites/none.png"}]},
      {"name":"B"}]})");
    ASSERT_TRUE(eng.LoadSceneNow("Bad"));
    const auto& lines = Debug::Lines();
    // Looks for the text anywhere in a line, so a check may leave out the file and object in front
    // of the message. The log is held by reference and searched anew at each call.
    auto has = [&](const std::string& text) {
        return std::any_of(lines.begin(), lines.end(), [&](auto& l) { return l.find(text) != std::string::npos; });
    };
    EXPECT_TRUE(has("scenes/Bad.json: /A: unknown object member 'colour'"));
    EXPECT_TRUE(has("scenes/Bad.json: /A: unknown component type 'Nope'"));
    EXPECT_TRUE(has("scenes/Bad.json: /A: Probe: unknown field 'speeed'"));
    EXPECT_TRUE(has("scenes/Bad.json: /A: Probe: wrong type (expected a number) for field 'speed'"));
    EXPECT_TRUE(has("Probe: wrong type (expected one of Still Moving) for field 'mode'"));
    EXPECT_TRUE(has("no object at '/Missing'"));
    EXPECT_TRUE(has("no asset at 'sprites/none.png'"));
    // One warning for each fault: the member colour, the type Nope, the field speeed, then the bad
    // speed, mode, other and sprite. The exact count also catches a fault reported twice.
    EXPECT_EQ(Warnings(), 7);
    // Defaults stand in for what was wrong; the rest of the file loaded.
    Probe* a = GameObject::Find("A")->GetComponent<Probe>();
    EXPECT_FLOAT_EQ(a->speed, 1.0f);
    EXPECT_NE(GameObject::Find("B"), nullptr);
}

TEST_F(Loader, BrokenOrMissingFiles) {
    WriteScene("Broken", "{\"objects\": [");
    // A file that exists but cannot be parsed still counts as loaded, with warnings. The load
    // answers false for a scene that has no file, as below.
    EXPECT_TRUE(eng.LoadSceneNow("Broken"));
    EXPECT_EQ(Warnings(), 2);  // not JSON, then no objects array
    EXPECT_FALSE(eng.LoadSceneNow("Absent"));
    EXPECT_EQ(Resources::Load("Nothing/Here"), nullptr);
}

TEST_F(Loader, InstancesKeepTheirLocalPlacementUnderAParent) {
    std::filesystem::create_directories(assets.path / "resources");
    // The inner reference names the root as /Thing, the template's own name, though the instance
    // will be called Thing(Clone).
    std::ofstream(assets.path / "resources/Thing.json")
        << R"({"name":"Thing","position":[1,0,0],"children":[{"name":"Part","components":[{"type":"Probe","other":"/Thing"}]}]})";
    GameObject* parent = eng.CreateGameObject("Parent");
    parent->transform().SetLocalPosition({10, 0, 0});
    TemplatePtr t = Resources::Load("Thing");
    ASSERT_TRUE(t);
    GameObject* inst = SceneLoader::Instantiate(*t, &parent->transform());
    EXPECT_EQ(inst->name, "Thing(Clone)");
    EXPECT_EQ(inst->transform().parent(), &parent->transform());
    // The template's x of 1 is kept as a local position under the parent at 10, which gives 11.
    // The instance without a parent, further down, stays at 1.
    EXPECT_FLOAT_EQ(inst->transform().position().x, 11.0f);
    // A reference inside the template points into the instance.
    EXPECT_EQ(inst->transform().GetChild(0)->gameObject().GetComponent<Probe>()->other.Get(), inst);
    GameObject* top = SceneLoader::Instantiate(*t);
    EXPECT_EQ(top->transform().parent(), nullptr);
    EXPECT_FLOAT_EQ(top->transform().position().x, 1.0f);
}

TEST_F(Loader, ElementsOfTheWrongKindAndOutOfRangeNumbersAreWarnedNeverThrown) {
    // The number 1e300 fits a double but not a float. 4294967296 is 2 to the 32nd: cut to 32 bits
    // it would become 0 and pass unnoticed as a count of 0 or as Mode::Still, so the range has to
    // be checked before the value is narrowed.
    WriteScene("Kinds", R"({"objects":[
      7, [1], "text",
      {"name":"A","children":[5, [], {"name":"C"}],"components":[3, {"type":"Probe","speed":1e300,
        "steps":[{"count":4294967296},{"count":"x"},9],"mode":4294967296,"at":[1,2]}]}]})");
    ASSERT_TRUE(eng.LoadSceneNow("Kinds"));
    const auto& lines = Debug::Lines();
    auto has = [&](const std::string& text) {
        return std::any_of(lines.begin(), lines.end(), [&](auto& l) { return l.find(text) != std::string::npos; });
    };
    EXPECT_TRUE(has("wrong type (expected an object) for an object"));
    EXPECT_TRUE(has("/A: Probe: out of range (expected a number within a float's range) for field 'speed'"));
    EXPECT_TRUE(has("out of range (expected a 32-bit whole number) for field 'count'"));
    EXPECT_TRUE(has("no value 4294967296 for field 'mode'"));
    // C stands after two bad elements in the same list, so a bad element is skipped and its
    // neighbours still load.
    EXPECT_NE(GameObject::Find("C"), nullptr);
    EXPECT_FLOAT_EQ(GameObject::Find("A")->GetComponent<Probe>()->speed, 1.0f);
}

TEST_F(Loader, AssetPathsStayInsideTheAssetsFolder) {
    const test::TempDir outside;
    std::ofstream(outside.path / "secret.json") << R"({"name":"Secret"})";
    std::filesystem::create_directories(assets.path / "resources");
    std::filesystem::create_symlink(outside.path / "secret.json", assets.path / "resources/Out.json");
    // A link may be made before its target exists, so the two can point at each other. Following
    // them would never reach a file.
    std::filesystem::create_symlink("Loop2.json", assets.path / "resources/Loop1.json");
    std::filesystem::create_symlink("Loop1.json", assets.path / "resources/Loop2.json");
    std::ofstream(assets.path / "resources/In.json") << R"({"name":"In"})";
    // A relative link target is taken from the folder of the link, so this one leads to
    // resources/In.json.
    std::filesystem::create_symlink("In.json", assets.path / "resources/Alias.json");  // a link that stays inside
    struct Case {
        // The path to load, and a piece of the reason that the log must give for refusing it.
        std::string path, refusal;
    } cases[] = {
        {"../" + outside.path.filename().string() + "/secret", "a '..' part"},
        {"resources/../../x", "a '..' part"},
        {(outside.path / "secret").string(), "an absolute path"},
        {"resources/Out", "leads outside the assets folder"},
        {"resources/Loop1", "symbolic links"},
    };
    for (const Case& c : cases) {
        // Empties the log for each case, so that the last line cannot be left over from the case
        // before.
        Debug::Clear();
        EXPECT_EQ(Template::Load(c.path), nullptr) << c.path;
        // Stops the test here if nothing was logged, because back() on an empty list is undefined.
        ASSERT_FALSE(Debug::Lines().empty()) << c.path;
        EXPECT_NE(Debug::Lines().back().find(c.refusal), std::string::npos) << Debug::Lines().back();
    }
    EXPECT_NE(Resources::Load("In"), nullptr);
    // Links are not refused as such: what counts is where they lead, and this one ends inside the
    // folder.
    EXPECT_NE(Resources::Load("Alias"), nullptr);
    EXPECT_EQ(Sprite::Load("../sprites/dot.png"), nullptr);
    EXPECT_NE(Sprite::Load("sprites/dot.png"), nullptr);
    EXPECT_FALSE(eng.LoadSceneNow("../scenes/Kinds"));
}

namespace {
// A template "Tile" (a component of each kind it knows, a child) and "Crate", a Tile with one more part.
class TemplatedLoader : public Loader {
protected:
    // Writes the two templates that the tests build on. Tile has two Probes, Moving with speed 2
    // and Still with speed 3. Crate's single Probe goes over the first, so a Crate has Moving with
    // speed 4 and Still with speed 3.
    TemplatedLoader() {
        std::filesystem::create_directories(assets.path / "templates");
        std::ofstream(assets.path / "templates/Tile.json") << R"({"name":"Tile","layer":8,"scale":[2,1,1],
          "components":[{"type":"Probe","mode":"Moving","speed":2},{"type":"Probe","speed":3}],
          "children":[{"name":"Lid","position":[0,1,0]}]})";
        std::ofstream(assets.path / "templates/Crate.json")
            << R"({"name":"Crate","template":"templates/Tile","components":[{"type":"Probe","speed":4}]})";
    }
    // True when a line of the log holds the text, wherever in the line it stands.
    static bool Logged(const std::string& text) {
        const auto& lines = Debug::Lines();
        return std::any_of(lines.begin(), lines.end(), [&](auto& l) { return l.find(text) != std::string::npos; });
    }
};
}  // namespace

TEST_F(TemplatedLoader, AnObjectNamingATemplateIsTheTemplateWithItsOwnMembersOver) {
    // Three layers meet in a. Its first Probe has speed 2 from Tile, then 4 from Crate, then 7
    // from the scene. Its second keeps Tile's 3 and is just switched off. The third has no partner
    // in the template and is added with speed 9.
    WriteScene("T", R"({"objects":[{"name":"Root","children":[
      {"name":"a","template":"templates/Crate","position":[5,0,0],
       "components":[{"type":"Probe","speed":7,"other":"/Root/a/Lid"},{"type":"Probe","enabled":false},{"type":"Probe","speed":9}],
       "children":[{"name":"Lid","scale":[1,3,1]},{"name":"Handle"}]},
      {"template":"templates/Tile"}]}]})");
    ASSERT_TRUE(eng.LoadSceneNow("T"));
    EXPECT_EQ(Warnings(), 0);
    GameObject* a = GameObject::Find("/Root/a");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->layer, 8);
    EXPECT_EQ(a->transform().localPosition(), Vec3(5, 0, 0));
    // The scene gives a position but no scale, so Tile's scale comes through Crate unchanged.
    EXPECT_EQ(a->transform().localScale(), Vec3(2, 1, 1));
    // Components go over the template's of their type in order; the rest are added after them.
    const auto probes = a->GetComponents<Probe>();
    ASSERT_EQ(probes.size(), 3u);
    EXPECT_EQ(probes[0]->mode, Mode::Moving);  // Tile's, under Crate's speed, under the instance's
    EXPECT_FLOAT_EQ(probes[0]->speed, 7.0f);
    EXPECT_FLOAT_EQ(probes[1]->speed, 3.0f);
    EXPECT_FALSE(probes[1]->enabled());
    EXPECT_FLOAT_EQ(probes[2]->speed, 9.0f);
    // Children go over the template's of their name; a reference reaches into the template's tree.
    ASSERT_EQ(a->transform().childCount(), 2);
    GameObject& lid = a->transform().GetChild(0)->gameObject();
    EXPECT_EQ(lid.name, "Lid");
    // The position comes from Tile and the scale from the scene, since a member that the scene
    // leaves out does not reset the template's.
    EXPECT_EQ(lid.transform().localPosition(), Vec3(0, 1, 0));
    EXPECT_EQ(lid.transform().localScale(), Vec3(1, 3, 1));
    EXPECT_EQ(a->transform().GetChild(1)->gameObject().name, "Handle");
    EXPECT_EQ(probes[0]->other.Get(), &lid);
    // An instance without a name of its own takes the template's.
    EXPECT_NE(GameObject::Find("/Root/Tile"), nullptr);
}

TEST_F(TemplatedLoader, AMissingOrSelfNamingTemplateIsNamedAndTheObjectKeepsItsOwnMembers) {
    // Loop names itself as its template, so resolving it has no natural end and the depth limit
    // has to stop it. Nest holds an instance of itself as a child, so building it would add
    // children for ever. Broken exists but is not valid JSON, and is reported in the same words as
    // a missing file.
    std::ofstream(assets.path / "templates/Loop.json") << R"({"name":"Loop","template":"templates/Loop"})";
    std::ofstream(assets.path / "templates/Broken.json") << "{";
    std::ofstream(assets.path / "templates/Nest.json") << R"({"name":"Nest","children":[{"name":"inner","template":"templates/Nest"}]})";
    struct Case {
        std::string templatePath, logged;
    } cases[] = {
        {"templates/Nowhere", "there is no template 'templates/Nowhere'"},
        {"templates/Broken", "there is no template 'templates/Broken'"},
        {"templates/Loop", "templates nested more than 8 deep"},
        {"templates/Nest", "an instance inside its own template would never end"},
        {"../outside", "a '..' part"},
    };
    int n = 0;
    for (const Case& c : cases) {
        Debug::Clear();
        // Each case gets a scene of its own, Bad1 to Bad5, so none can be answered with the text
        // of an earlier one.
        const std::string scene = "Bad" + std::to_string(++n);
        WriteScene(scene, R"({"objects":[{"name":"b","template":")" + c.templatePath +
                              R"(","position":[1,2,3],"components":[{"type":"Probe","speed":6}]}]})");
        ASSERT_TRUE(eng.LoadSceneNow(scene)) << c.templatePath;
        EXPECT_TRUE(Logged(c.logged)) << c.templatePath << ": " << (Debug::Lines().empty() ? "" : Debug::Lines().back());
        GameObject* b = GameObject::Find("b");
        // Ends the test if the object was dropped, since the checks below dereference it. The
        // object has to survive a failed template with the position and speed written in the
        // scene.
        ASSERT_TRUE(b) << c.templatePath;
        EXPECT_EQ(b->transform().localPosition(), Vec3(1, 2, 3));
        ASSERT_TRUE(b->GetComponent<Probe>());
        EXPECT_FLOAT_EQ(b->GetComponent<Probe>()->speed, 6.0f);
    }
}

TEST_F(TemplatedLoader, ARewriteKeepsTheTemplateAndWritesOnlyWhatDiffers) {
    // The instance sets speed back to the default over the template's 2: that must be written out.
    WriteScene("R", R"({"objects":[{"name":"c","template":"templates/Crate","position":[1,0,0],"scale":[2,1,1],
      "components":[{"type":"Probe","speed":1,"mode":"Moving"},{"type":"Probe","speed":3}],
      "children":[{"name":"Lid","position":[0,1,0],"rotation":[0,0,30]}]}]})");
    std::string why;
    // Gives back the new text, or nothing with the reason in why. The test saves the text itself,
    // under another name, for the second pass.
    const std::optional<std::string> text = DataRewrite::Rewrite("scenes/R.json", why);
    ASSERT_TRUE(text) << why;
    const Json written = Json::parse(*text)["objects"][0];
    // Lid keeps its name beside the changed rotation, because the name is what matches it to the
    // template's child. The comparison is on parsed JSON, so spacing does not matter here.
    EXPECT_EQ(written, Json::parse(R"({"name":"c","template":"templates/Crate","position":[1,0,0],
      "components":[{"type":"Probe","speed":1}],"children":[{"name":"Lid","rotation":[0,0,30]}]})"))
        << *text;
    WriteScene("R2", *text);
    // Rewriting the result must give the very same text, character for character. A rewrite that
    // still changed something on its second pass would alter files each time it was run.
    EXPECT_EQ(DataRewrite::Rewrite("scenes/R2.json", why), text) << why;
}
