// Every shipped scene and template loads without a single data warning, and rewrites in its
// authored form without losing anything; the templates are kept in that form. Every stage's grab
// blocks are their grab trigger alone, and the colour themes change every ten stages.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/data/DataRewrite.h"
#include "platform/data/TemplateInstance.h"

#include "support/GameFixture.h"

class ShippedData : public test::GameFixture {};

TEST_F(ShippedData, EveryFileLoadsCleanly) {
    namespace fs = std::filesystem;
    int files = 0;
    for (const char* folder : {"scenes", "resources", "templates"})
        for (auto& e : fs::recursive_directory_iterator(fs::path(FD_ASSET_DIR) / folder)) {
            if (e.path().extension() != ".json") continue;
            const std::string rel = fs::relative(e.path(), FD_ASSET_DIR).string();
            ++files;
            engine::Debug::Clear();
            EXPECT_EQ(engine::SceneLoader::Validate(rel), 0) << rel << ":\n"
                                                              << (engine::Debug::Lines().empty() ? "" : engine::Debug::Lines()[0]);
        }
    EXPECT_GT(files, 0);
}

TEST_F(ShippedData, EveryFileRewritesWithoutLossAndTheTemplatesAreInTheirAuthoredForm) {
    namespace fs = std::filesystem;
    for (const char* folder : {"scenes", "resources", "templates"})
        for (auto& e : fs::recursive_directory_iterator(fs::path(FD_ASSET_DIR) / folder)) {
            if (e.path().extension() != ".json") continue;
            const std::string rel = fs::relative(e.path(), FD_ASSET_DIR).string();
            std::string why;
            const std::optional<std::string> text = engine::DataRewrite::Rewrite(rel, why);
            ASSERT_TRUE(text) << why;
            if (!rel.starts_with("templates/")) continue;
            std::stringstream file;
            file << std::ifstream(e.path()).rdbuf();
            EXPECT_EQ(file.str(), *text) << rel << " is not in its authored form: fd_data_rewrite assets " << rel;
        }
}

namespace {
// "file: object" for every grab block under `o` that carries a solid box collider or no trigger box.
void CollectSolidGrabBlocks(const engine::Json& o, const std::string& file, std::vector<std::string>& out) {
    bool block = false;
    int solid = 0, trigger = 0;
    for (const engine::Json& c : o.value("components", engine::Json::array())) {
        const std::string type = c.value("type", "");
        block = block || type == "CBlock";
        if (type == "BoxCollider") ++(c.value("isTrigger", false) ? trigger : solid);
    }
    if (block && (solid > 0 || trigger != 1)) out.push_back(file + ": " + o.value("name", "?"));
    for (const engine::Json& child : o.value("children", engine::Json::array())) CollectSolidGrabBlocks(child, file, out);
}
}  // namespace

// A launch straight up from under a block carries past it only when nothing of the block is solid to
// the character: the grab trigger is the block's one box collider (the one a limb grabs).
TEST_F(ShippedData, EveryGrabBlockIsItsTriggerAlone) {
    std::vector<std::string> solid;
    const int stages = ShippedStages();
    for (int n = 1; n <= stages; ++n) {
        const std::string file = "resources/Stage/Stage" + std::to_string(n) + ".json";
        std::ifstream in(std::string(FD_ASSET_DIR) + "/" + file);
        engine::LoadContext ctx;
        ctx.file = file;
        CollectSolidGrabBlocks(engine::TemplateInstance::ExpandTree(engine::Json::parse(in, nullptr, false), ctx), file, solid);
    }
    EXPECT_GT(stages, 0);
    EXPECT_TRUE(solid.empty()) << solid.size() << " grab blocks with a solid box or without one trigger box, the first "
                               << solid.front();
}

namespace {
// The first component of `type` in an object tree (a template's children, a scene's objects).
const engine::Json* FindComponent(const engine::Json& o, const std::string& type) {
    if (o.contains("components"))
        for (const engine::Json& c : o["components"])
            if (c.value("type", "") == type) return &c;
    for (const char* list : {"children", "objects"})
        if (o.contains(list))
            for (const engine::Json& child : o[list])
                if (const engine::Json* hit = FindComponent(child, type)) return hit;
    return nullptr;
}
engine::Json ReadAsset(const std::string& rel) {
    std::ifstream in(std::string(FD_ASSET_DIR) + "/" + rel);
    return engine::Json::parse(in, nullptr, false);
}
}  // namespace

// The game takes the backdrop colour and the stage button face by the stage index modulo the length
// of each list: the shipped lists give stages 1-10, 11-20, ..., 51-60 a theme each.
TEST_F(ShippedData, ColourThemesChangeEveryTenStages) {
    const engine::Json parameterFile = ReadAsset("resources/GameParameter.json"), title = ReadAsset("scenes/B_Title.json");
    const engine::Json* param = FindComponent(parameterFile, "CParameter");
    const engine::Json* buttons = FindComponent(title, "CStageButtonCreater");
    ASSERT_TRUE(param && buttons);
    const engine::Json& colours = (*param)["m_BackWallColor"];
    const engine::Json& faces = (*buttons)["m_ButtonImage"];
    ASSERT_FALSE(colours.empty());
    ASSERT_FALSE(faces.empty());
    const auto colour = [&](int stage) { return colours[static_cast<size_t>(stage) % colours.size()]; };
    const auto face = [&](int stage) { return faces[static_cast<size_t>(stage) % faces.size()]; };
    for (int stage = 0; stage < 60; ++stage) {
        const int first = stage / 10 * 10;  // the group's first stage index
        EXPECT_EQ(colour(stage), colour(first)) << "stage " << stage + 1;
        EXPECT_EQ(face(stage), face(first)) << "stage " << stage + 1;
        for (int other = 0; other < first; other += 10) {
            EXPECT_NE(colour(first), colour(other)) << "stages " << first + 1 << " and " << other + 1;
            EXPECT_NE(face(first), face(other)) << "stages " << first + 1 << " and " << other + 1;
        }
    }
}
