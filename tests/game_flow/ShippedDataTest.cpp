// Every shipped scene and template loads without a single data warning.
#include <filesystem>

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
