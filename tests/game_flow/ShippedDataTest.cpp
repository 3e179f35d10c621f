// Every shipped scene and template loads without a single data warning, and rewrites in its
// authored form without losing anything; the templates are kept in that form.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/data/DataRewrite.h"

#include "GameFixture.h"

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
