// What the field tables write to files: runtime fields stay out, enums go by name (numbers still
// read), floats in their shortest exact form, setters run on load, lazy assets load at first use.
#include <bit>
#include <cmath>
#include <fstream>

#include "platform/data/ComponentRegistry.h"
#include "platform/data/FieldList.h"
#include "platform/data/SceneLoader.h"
#include "platform/data/TemplateWriter.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {
enum class Gait : int32_t { Walk, Trot, Gallop };
}
// The names stand in the order of the enumerators, so a value can index the list: 2 is Gallop.
ENGINE_ENUM_NAMES(Gait, "Walk", "Trot", "Gallop")

namespace {
class Horse : public Behaviour {
public:
    // These initial values are the defaults: a field still equal to its own is left out of a file.
    Gait gait = Gait::Walk;
    float speed = 1.0f;
    int32_t strides = 0;   // state
    bool saddled = false;  // editor-only
    float weight() const { return weight_; }
    // Counts its calls so that a test can tell a load through the setter from a direct write to
    // weight_.
    void SetWeight(float kg) {
        weight_ = kg;
        ++setterCalls;
    }
    int setterCalls = 0;
    LazyAsset<Template> stable;

    // Lists the fields with their modes. A Runtime field is read and dumped but not written to
    // files; an EditorOnly field is written but skipped by the game's loads. The weight is read
    // from its private member and set through SetWeight, which this function may name because it
    // belongs to the class.
    static void Fields(FieldList<Horse>& f) {
        f("gait", &Horse::gait);
        f("speed", &Horse::speed);
        f("strides", &Horse::strides, FieldMode::Runtime);
        f("saddled", &Horse::saddled, FieldMode::EditorOnly);
        f("weight", &Horse::weight_, &Horse::SetWeight);
        f("stable", &Horse::stable);
    }

private:
    float weight_ = 400.0f;
};

class FieldModes : public test::EngineFixture {
protected:
    FieldModes() {
        ComponentRegistry::Register<Horse>("Horse");
        Assets::SetRoot(assets.str());
        std::filesystem::create_directories(assets.path / "scenes");
        std::filesystem::create_directories(assets.path / "templates");
    }
    // The asset root is static and outlives this fixture, so it is put back for the tests that
    // follow.
    ~FieldModes() override { Assets::SetRoot(FD_ASSET_DIR); }
    // Each load a scene file of its own: scene files are read once per run.
    Horse* Load(const std::string& components) {
        // The names run Field1, Field2 and so on within one test, so a second Load never meets the
        // file of the first.
        const std::string name = "Field" + std::to_string(++loads_);
        // The stream is a temporary: it closes at the end of this statement, so the file is
        // complete before the load opens it.
        std::ofstream(assets.path / "scenes" / (name + ".json")) << R"({"objects":[{"name":"H","components":[)" + components + "]}]}";
        EXPECT_TRUE(eng.LoadSceneNow(name));
        // Finds the Horse by the name H, which the scene text above gives its one object. Tests
        // finish with one Horse before they call Load again.
        return GameObject::Find("H")->GetComponent<Horse>();
    }
    // The object's Horse is its sole component in the scene, hence index 0.
    static Json Written(const Horse& h) { return TemplateWriter::Object(h.gameObject())["components"][0]; }
    test::TempDir assets;
    int loads_ = 0;
};
}  // namespace

TEST_F(FieldModes, RuntimeStateNeverReachesAFileButIsDumped) {
    Horse* h = Load(R"({"type":"Horse","strides":7,"saddled":true})");  // older files may still carry state
    EXPECT_EQ(Warnings(), 0);
    EXPECT_EQ(h->strides, 7);
    EXPECT_FALSE(h->saddled);  // the game's loads skip editor-only fields
    h->strides = 12;
    h->saddled = true;
    const Json file = Written(*h);
    EXPECT_FALSE(file.contains("strides")) << file.dump();
    EXPECT_EQ(file["saddled"], true);
    // The dump goes through the registry's write and holds both fields, unlike the file form
    // above.
    const Json dump = ComponentRegistry::Find(*h)->write(*h);
    EXPECT_EQ(dump["strides"], 12);
    EXPECT_EQ(dump["saddled"], true);
}

TEST_F(FieldModes, DefaultsStayOutOfFiles) {
    // Both values are spelled out in the scene yet equal the defaults, so the writer must go by
    // value and not by what the loaded file mentioned.
    Horse* h = Load(R"({"type":"Horse","speed":1.0,"gait":0})");
    EXPECT_EQ(Written(*h), Json::parse(R"({"type":"Horse"})"));
}

TEST_F(FieldModes, EnumsAreWrittenByNameAndReadByNameOrNumber) {
    const struct {
        // Raw JSON text, pasted into the scene as it is: a name carries its own quotes, a number
        // has none.
        const char* json;
        Gait read;
    } cases[] = {{R"("Gallop")", Gait::Gallop}, {"2", Gait::Gallop}, {"1", Gait::Trot}, {R"("Trot")", Gait::Trot}};
    for (auto& c : cases) {
        Horse* h = Load(std::string(R"({"type":"Horse","gait":)") + c.json + "}");
        EXPECT_EQ(Warnings(), 0) << c.json;
        EXPECT_EQ(h->gait, c.read) << c.json;
        const Json file = Written(*h);
        EXPECT_EQ(file["gait"], EnumNames<Gait>::Get()[static_cast<int>(c.read)]) << c.json;
        EXPECT_EQ(ComponentRegistry::Find(*h)->write(*h)["gait"], static_cast<int>(c.read)) << "the dump keeps numbers";
        // The written name is loaded once more, so what the writer produces must also be readable:
        // 2 becomes "Gallop" in the file and Gallop again here.
        Horse* again = Load(file.dump());
        EXPECT_EQ(again->gait, c.read) << file.dump();
    }
}

TEST_F(FieldModes, FloatsAreWrittenInTheirShortestExactForm) {
    const struct {
        float value;
        // Whole numbers lose their fraction, except that negative zero keeps its sign and its
        // point. The largest float needs the long text: 3.4028235e+38, read as a double, lies just
        // above a float's range, while the digits here are its exact size.
        const char* text;  // as a file holds it
    } cases[] = {{0.87f, "0.87"}, {0.1f, "0.1"}, {0.14700001f, "0.14700001"}, {1.0f / 3.0f, "0.33333334"},
                 {40.0f, "40"}, {-2.5f, "-2.5"}, {1e-7f, "1e-07"}, {3.4028235e38f, "3.4028234663852886e+38"},
                 {16777216.0f, "16777216"}, {-0.0f, "-0.0"}, {1.17549435e-38f, "1.1754944e-38"}};
    for (auto& c : cases) {
        const Json j = Codec<float>::Write(c.value, WriteStyle::File);
        EXPECT_EQ(j.dump(), c.text);
        float back = 0.0f;
        LoadContext ctx;
        std::string why;
        ASSERT_TRUE(Codec<float>::Read(Json::parse(j.dump()), back, ctx, why)) << c.text << ": " << why;
        // Compares bits because == calls 0.0 and -0.0 equal and would miss a lost sign.
        EXPECT_EQ(std::bit_cast<uint32_t>(back), std::bit_cast<uint32_t>(c.value)) << c.text;
    }
}

TEST_F(FieldModes, ASetterRunsOnLoadAndOnAFallback) {
    Horse* h = Load(R"({"type":"Horse","weight":520})");
    EXPECT_FLOAT_EQ(h->weight(), 520.0f);
    EXPECT_EQ(h->setterCalls, 1);
    EXPECT_EQ(Written(*h)["weight"], 520);
    Horse* bad = Load(R"({"type":"Horse","weight":"heavy"})");
    EXPECT_EQ(Warnings(), 1);
    EXPECT_FLOAT_EQ(bad->weight(), 400.0f);  // back to the default through the setter
    // This is a new Horse whose count began at 0, so the one call is the fallback handing 400 to
    // SetWeight.
    EXPECT_EQ(bad->setterCalls, 1);
}

TEST_F(FieldModes, ALazyAssetLoadsAtItsFirstUseAndAMissingOneReadsAsNone) {
    std::ofstream(assets.path / "templates/barn.json") << R"({"name":"Barn"})";
    Horse* h = Load(R"({"type":"Horse","stable":"templates/barn"})");
    EXPECT_EQ(Warnings(), 0);
    std::filesystem::remove(assets.path / "templates/barn.json");  // not read by the load: gone before the first use
    EXPECT_EQ(h->stable.Get(), nullptr);
    // The path survives the failed load, so saving the object does not drop the reference.
    EXPECT_EQ(Written(*h)["stable"], "templates/barn");

    std::ofstream(assets.path / "templates/barn2.json") << R"({"name":"Barn"})";
    Horse* h2 = Load(R"({"type":"Horse","stable":"templates/barn2"})");
    ASSERT_NE(h2->stable.Get(), nullptr);
    EXPECT_EQ(h2->stable.Get()->path, "templates/barn2");

    // A check of the file loads it at once and names the missing one.
    std::ofstream(assets.path / "scenes/Check.json") << R"({"objects":[{"name":"H","components":[{"type":"Horse","stable":"templates/none"}]}]})";
    // Validate takes the path with folder and extension, where LoadSceneNow takes the bare name.
    // Its answer is the number of problems found, here the one missing template.
    EXPECT_EQ(SceneLoader::Validate("scenes/Check.json"), 1);
}
