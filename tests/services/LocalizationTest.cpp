// Localized texts and images: the first entry of the run's language wins, otherwise the scene's own
// content stays; without a manager nothing changes. The manager takes the application's language.
// Every per-language list of the shipped data names the same languages.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "support/GameFixture.h"
#include "platform/app/App.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/LocalizationImage.h"
#include "services/LocalizationManager.h"
#include "services/LocalizationText.h"

using namespace engine;

namespace {
class Localization : public test::GameFixture {
protected:
    Text* MakeText(std::vector<LocalizationText::TextInfo> entries) {
        GameObject* go = eng.CreateGameObject("Label");
        auto* text = go->AddComponent<Text>();
        text->text = "scene";
        go->AddComponent<LocalizationText>()->m_LanguageList = std::move(entries);
        return text;
    }
};
using L = SystemLanguage;
}  // namespace

TEST_F(Localization, TheFirstEntryOfTheRunsLanguageIsShown) {
    App app;
    App::SetCurrent(&app);
    app.SetLanguageOverride("ja_JP");
    eng.CreateGameObject("Manager")->AddComponent<LocalizationManager>();
    App::SetCurrent(nullptr);
    ASSERT_EQ(LocalizationManager::instance->GetLanguage(), L::Japanese);
    struct Case {
        L device;
        std::vector<LocalizationText::TextInfo> entries;
        const char* shown;
    } cases[] = {
        {L::Japanese, {{L::Japanese, "はい"}, {L::English, "YES"}}, "はい"},
        {L::English, {{L::Japanese, "はい"}, {L::English, "YES"}}, "YES"},
        {L::French, {{L::Japanese, "はい"}, {L::English, "YES"}}, "scene"},
        {L::Japanese, {{L::Japanese, "first"}, {L::Japanese, "second"}}, "first"},
        {L::Japanese, {}, "scene"},
    };
    for (const Case& c : cases) {
        LocalizationManager::instance->m_Language = c.device;
        Text* text = MakeText(c.entries);
        Frames(1);
        EXPECT_EQ(text->text, c.shown);
    }
    // Images alike.
    LocalizationManager::instance->m_Language = L::Japanese;
    GameObject* go = eng.CreateGameObject("Logo");
    auto* image = go->AddComponent<Image>();
    image->sprite = Sprite::Load("sprites/logo_en.png");
    go->AddComponent<LocalizationImage>()->m_LanguageList = {{L::English, Sprite::Load("sprites/logo_en.png")},
                                                             {L::Japanese, Sprite::Load("sprites/logo_ja.png")}};
    Frames(1);
    EXPECT_EQ(image->sprite->path, "sprites/logo_ja.png");
}

TEST_F(Localization, WithoutAManagerEverythingKeepsItsSceneContent) {
    Text* text = MakeText({{L::Japanese, "はい"}, {L::Unknown, "unknown"}});
    Frames(1);
    EXPECT_EQ(text->text, "scene");
}

TEST_F(Localization, TheFirstManagerStaysAndLaterCopiesGo) {
    GameObject* first = eng.CreateGameObject("First");
    auto* manager = first->AddComponent<LocalizationManager>();
    GameObject* second = eng.CreateGameObject("Second");
    second->AddComponent<LocalizationManager>();
    Frames(1);
    EXPECT_EQ(LocalizationManager::instance.Get(), manager);
    EXPECT_EQ(GameObject::Find("Second"), nullptr);
    EXPECT_EQ(manager->GetLanguage(), L::Unknown) << "no application: no language";
}

// A per-language list in the shipped data is an array of objects that each name a "language". Every
// such list names the same languages, each once, so a language added to some lists and forgotten in
// others (a text that silently stays English) fails here with the file and the place.
TEST(ShippedLanguages, EveryPerLanguageListHasEveryLanguageOnce) {
    namespace fs = std::filesystem;
    using Json = nlohmann::json;
    std::map<std::string, std::multiset<std::string>> lists;  // "file: /json/path" -> its languages
    std::function<void(const Json&, const std::string&)> walk = [&](const Json& value, const std::string& at) {
        if (value.is_array()) {
            const bool perLanguage = !value.empty() && std::all_of(value.begin(), value.end(), [](const Json& e) {
                return e.is_object() && e.contains("language") && e["language"].is_string();
            });
            if (perLanguage)
                for (const Json& e : value) lists[at].insert(e["language"].get<std::string>());
            for (size_t i = 0; i < value.size(); ++i) walk(value[i], at + "/" + std::to_string(i));
        } else if (value.is_object()) {
            for (const auto& [key, item] : value.items()) walk(item, at + "/" + key);
        }
    };
    for (const char* folder : {"scenes", "templates", "resources"})
        for (const auto& e : fs::recursive_directory_iterator(fs::path(FD_ASSET_DIR) / folder)) {
            if (e.path().extension() != ".json") continue;
            std::ifstream in(e.path());
            walk(Json::parse(in), fs::relative(e.path(), FD_ASSET_DIR).string() + ": ");
        }
    std::set<std::string> languages;
    for (const auto& [at, named] : lists) languages.insert(named.begin(), named.end());
    EXPECT_GE(languages.size(), 2u);
    for (const auto& [at, named] : lists)
        EXPECT_EQ(named, std::multiset<std::string>(languages.begin(), languages.end())) << at;
}
