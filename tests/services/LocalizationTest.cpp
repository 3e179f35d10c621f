// Localized texts and images: the first entry of the run's language wins, otherwise the scene's own
// content stays; without a manager nothing changes. The manager takes the application's language.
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
    // The text "scene" marks content that was not replaced. The list is filled in after
    // AddComponent, so a test must run a frame before it looks at the text.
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
    // The application is current only while the manager is created. The language checked next must
    // therefore have been stored by the manager at that time, not asked for again later.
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
        // Setting the field directly lets one manager serve all cases. Each case makes a new
        // label, because a label that has already replaced its text no longer holds "scene".
        LocalizationManager::instance->m_Language = c.device;
        Text* text = MakeText(c.entries);
        Frames(1);
        EXPECT_EQ(text->text, c.shown);
    }
    // Images alike.
    LocalizationManager::instance->m_Language = L::Japanese;
    GameObject* go = eng.CreateGameObject("Logo");
    auto* image = go->AddComponent<Image>();
    // The image starts with the English logo, so the Japanese path at the end can only come from
    // the list.
    image->sprite = Sprite::Load("sprites/logo_en.png");
    go->AddComponent<LocalizationImage>()->m_LanguageList = {{L::English, Sprite::Load("sprites/logo_en.png")},
                                                             {L::Japanese, Sprite::Load("sprites/logo_ja.png")}};
    Frames(1);
    EXPECT_EQ(image->sprite->path, "sprites/logo_ja.png");
}

TEST_F(Localization, WithoutAManagerEverythingKeepsItsSceneContent) {
    // The entry for Unknown matters: a manager without an application reports that language, but
    // with no manager at all even this entry must not be applied.
    Text* text = MakeText({{L::Japanese, "はい"}, {L::Unknown, "unknown"}});
    Frames(1);
    EXPECT_EQ(text->text, "scene");
}

TEST_F(Localization, TheFirstManagerStaysAndLaterCopiesGo) {
    GameObject* first = eng.CreateGameObject("First");
    auto* manager = first->AddComponent<LocalizationManager>();
    GameObject* second = eng.CreateGameObject("Second");
    second->AddComponent<LocalizationManager>();
    // The later copy takes its whole object with it, and one frame is enough for it to be gone.
    Frames(1);
    EXPECT_EQ(LocalizationManager::instance.Get(), manager);
    EXPECT_EQ(GameObject::Find("Second"), nullptr);
    // This fixture sets no current application, and the manager then reports Unknown instead of
    // failing.
    EXPECT_EQ(manager->GetLanguage(), L::Unknown) << "no application: no language";
}
