// The skin shop: prices in turn, buying with exactly enough or too few stars, buying without
// wearing, the yes answer checking the stars again, the first skin always owned, and the skin worn
// marked and kept across runs.
#include "front_end/CSkinBuy.h"
#include "front_end/CSkinButtonCreater.h"
#include "front_end/CSkinSelectButton.h"
#include "front_end/CTitlePlayer.h"
#include "game_flow/CParameter.h"
#include "game_flow/CSaveData.h"
#include "support/GameFixture.h"
#include "game_flow/WornSkin.h"
#include "platform/storage/SettingsStore.h"
#include "platform/ui/Image.h"
#include "player/ModelDataSetup.h"
#include "platform/ui/RectTransform.h"

using namespace engine;

namespace {
// Tests reach the shop through the title's skin menu. They set the stars straight in the live
// record, press a skin's button and answer in the one buy window that the buttons share, then
// compare lock, record, file and worn index.
class SkinShop : public test::GameFixture {
protected:
    // Only the stars are given, so Start(0) writes {"m_HaveStar":0} and the skin flags are left to
    // loading. The menu is opened last, and title must be set before Skin or WindowOpen is used.
    CTitlePlayer& Start(int stars) {
        WriteSave(R"({"m_HaveStar":)" + std::to_string(stars) + "}");
        eng.LoadSceneNow("B_Title");
        Frames(1);
        title = GameObject::Find("TitleCharacter")->GetComponent<CTitlePlayer>();
        title->ClickSkinMenu();
        return *title;
    }
    // The position among the children is the skin's index. The button is looked up on each call,
    // so the helper keeps working after a scene reload once title has been set again.
    CSkinSelectButton& Skin(int index) {
        return *title->m_SkinButtonCreater->transform().GetChild(index)->gameObject().GetComponent<CSkinSelectButton>();
    }
    bool WindowOpen() const { return title->m_SkinButtonCreater->m_SkinBuy->gameObject().activeSelf(); }
    CustomSaveData& Record() { return *CSaveData::Instance()->m_SaveData; }
    CTitlePlayer* title = nullptr;
};
}  // namespace

TEST_F(SkinShop, PricesAreUsedInTurn) {
    Start(0);
    // A second shop is built beside the title's own, so the test can choose its prices and number
    // of skins.
    GameObject* content = eng.CreateGameObject("Shop", &title->m_SkinButtonCreater->transform().parent()->transform());
    content->AddComponent<RectTransform>();
    auto* shop = content->AddComponent<CSkinButtonCreater>();
    shop->m_ButtonTemplate = Template::Load("templates/ui/SkinButton");
    // Four prices serve ten skins, so skin k takes entry k % 4: skin 9 takes entry 1, which costs
    // 2. The picture is the same throughout because only the prices matter here.
    for (int cost : {1, 2, 3, 4}) shop->m_ButtonImage.push_back({Sprite::Load("sprites/face_00.png"), cost});
    shop->CreateSkinButton(title, 10);
    ASSERT_EQ(shop->transform().childCount(), 10);
    const int expected[] = {1, 2, 3, 4, 1, 2, 3, 4, 1, 2};
    for (int k = 0; k < 10; ++k) {
        auto* b = shop->transform().GetChild(k)->gameObject().GetComponent<CSkinSelectButton>();
        EXPECT_EQ(b->m_Cost, expected[k]);
        EXPECT_EQ(b->m_CostText->text, std::to_string(expected[k]));
        // The skin number runs on to 9 and does not wrap with the prices.
        EXPECT_EQ(b->m_SkinNo, k);
    }
}

TEST_F(SkinShop, TheFirstSkinIsOwnedAndTheOthersAreLocked) {
    Start(0);
    EXPECT_FALSE(Skin(0).m_Lock);
    // Child 0 is active only while the skin is locked.
    EXPECT_FALSE(Skin(0).transform().GetChild(0)->gameObject().activeSelf());
    EXPECT_EQ(Skin(0).m_Button->colors.normalColor, (Color{1, 1, 1, 1}));
    for (int k = 1; k < 20; ++k) {
        EXPECT_TRUE(Skin(k).m_Lock) << k;
        EXPECT_TRUE(Skin(k).transform().GetChild(0)->gameObject().activeSelf());
        EXPECT_TRUE(Skin(k).transform().GetChild(1)->gameObject().activeSelf());
        // A locked button is tinted grey. 0.5 is exact in binary and can be compared with ==,
        // while 75/255 is not, hence the float comparison for the pressed colour.
        EXPECT_EQ(Skin(k).m_Button->colors.normalColor, (Color{0.5f, 0.5f, 0.5f, 1}));
        EXPECT_FLOAT_EQ(Skin(k).m_Button->colors.pressedColor.r, 75.0f / 255.0f);
    }
}

TEST_F(SkinShop, ExactlyThePriceBuysTheSkinAndSavesAtOnceWithoutWearingIt) {
    Start(0);
    // The price is read from the button, so the test does not depend on the scene's price list. It
    // must be above 0, or ending with 0 stars would not show that anything was paid.
    const int cost = Skin(3).m_Cost;
    ASSERT_GT(cost, 0);
    // Changed in memory after the menu has opened: the press has to look at the stars as they are
    // now.
    Record().m_HaveStar = cost;
    Skin(3).m_Button->Click();
    ASSERT_TRUE(WindowOpen());
    title->m_SkinButtonCreater->m_SkinBuy->m_YesButton->Click();
    EXPECT_FALSE(WindowOpen());
    EXPECT_EQ(Record().m_HaveStar, 0);
    EXPECT_EQ(Record().m_SkinFlag[3], 1);
    EXPECT_FALSE(Skin(3).m_Lock);
    EXPECT_EQ(title->m_HaveStarNum->text, "0");
    const std::string saved = ReadFile(SavePath());
    EXPECT_NE(saved.find(R"("m_HaveStar":0,)"), std::string::npos);
    // Index 0 is the skin owned from the start and index 3 the one just bought; 1 and 2 stay 0.
    EXPECT_NE(saved.find(R"("m_SkinFlag":[1,0,0,1,)"), std::string::npos) << saved;
    EXPECT_EQ(title->m_Parameter->m_UseModelIndex, 0) << "bought, not worn";
    // The yes button has lost its listener: another press buys nothing more.
    title->m_SkinButtonCreater->m_SkinBuy->m_YesButton->Click();
    // The balance is already 0, so taking the price once more would make it negative.
    EXPECT_EQ(Record().m_HaveStar, 0);
    // Pressing the unlocked skin now wears it and closes the menu.
    Skin(3).m_Button->Click();
    EXPECT_EQ(title->m_Parameter->m_UseModelIndex, 3);
    EXPECT_FALSE(title->m_SkinMenu->activeSelf());
}

TEST_F(SkinShop, TheWindowShowsTheFaceAndPriceAndWhenShortHowManyStarsAreMissing) {
    Start(0);
    CSkinBuy& window = *title->m_SkinButtonCreater->m_SkinBuy;
    const int cost = Skin(3).m_Cost;
    // With a price of 5, say, the cases hold 5, 4 and 0 stars, and so lack 0, 1 and 5.
    const struct Case {
        int have;
        bool canBuy;
        std::string question;
    } cases[] = {
        {cost, true, "Buy this skin?"},
        {cost - 1, false, "Not enough stars: 1 more needed"},
        {0, false, "Not enough stars: " + std::to_string(cost) + " more needed"},
    };
    // Each case closes the window without buying, so skin 3 is still locked and can be pressed
    // again in the next one.
    for (const Case& c : cases) {
        Record().m_HaveStar = c.have;
        Skin(3).m_Button->Click();
        ASSERT_TRUE(WindowOpen()) << c.have;
        EXPECT_EQ(window.m_Face->sprite, Skin(3).gameObject().GetComponent<Image>()->sprite);
        EXPECT_EQ(window.m_Price->text, std::to_string(cost));
        EXPECT_EQ(window.m_Question->text, c.question);
        // Yes and No appear together; when stars are short, OK alone takes their place.
        EXPECT_EQ(window.m_YesButton->gameObject().activeSelf(), c.canBuy);
        EXPECT_EQ(window.m_NoButton->gameObject().activeSelf(), c.canBuy);
        EXPECT_EQ(window.m_OkButton->gameObject().activeSelf(), !c.canBuy);
        (c.canBuy ? window.m_NoButton : window.m_OkButton)->Click();
        EXPECT_FALSE(WindowOpen());
        EXPECT_TRUE(Skin(3).m_Lock);
        EXPECT_EQ(Record().m_HaveStar, c.have);
        EXPECT_EQ(title->m_Parameter->m_UseModelIndex, 0);
    }
}

TEST_F(SkinShop, TheSkinWornIsMarkedAndWornAgainAfterARestart) {
    SettingsStore settings(data.str());
    // Set before the scene loads, so the title starts with this store as the current one.
    SettingsStore::SetCurrent(&settings);
    // Declared after settings and therefore destroyed before it, so the current pointer is cleared
    // while the store still exists.
    struct Unset {
        ~Unset() { SettingsStore::SetCurrent(nullptr); }
    } unset;
    // Skins 0 and 2 are owned, so 2 can be worn without a purchase; the list has as many entries
    // as m_SkinNum says.
    WriteSave(R"({"m_HaveStar":0,"m_SkinNum":20,"m_SkinFlag":[1,0,1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0]})");
    eng.LoadSceneNow("B_Title");
    Frames(1);
    title = GameObject::Find("TitleCharacter")->GetComponent<CTitlePlayer>();
    // Collects all the marked skins rather than the first, so a mark left behind on 0 would give
    // {0, 2} and fail.
    const auto marked = [&] {
        std::vector<int> worn;
        for (int k = 0; k < 20; ++k)
            if (Skin(k).transform().GetChild(2)->gameObject().activeSelf()) worn.push_back(k);
        return worn;
    };
    title->ClickSkinMenu();
    EXPECT_EQ(marked(), std::vector<int>{0});
    Skin(2).m_Button->Click();  // owned: worn, the menu closes
    title->ClickSkinMenu();
    EXPECT_EQ(marked(), std::vector<int>{2});
    // A second store opened on the same folder sees only what was written to disk. The default of
    // -1 tells a missing entry from skin 0.
    EXPECT_EQ(SettingsStore(data.str()).GetInt(WornSkin::kSettingsKey, -1), 2) << "on disk at once";
    EXPECT_EQ(ReadFile(SavePath()).find("Worn"), std::string::npos) << "the save file keeps its members";

    // A new run: the catalogue is made again and puts the stored skin on.
    DestroyImmediate(GameObject::Find("GameParameter"));
    eng.LoadSceneNow("B_Title");
    Frames(1);
    // The pointer is fetched again because the scene was loaded anew.
    title = GameObject::Find("TitleCharacter")->GetComponent<CTitlePlayer>();
    EXPECT_EQ(title->m_Parameter->m_UseModelIndex, 2);
    EXPECT_EQ(title->m_SetUpScript->m_UseIndex, 2);
}

TEST_F(SkinShop, YesChecksTheStarsAgainAndNoBuysNothing) {
    Start(0);
    const int cost = Skin(3).m_Cost;
    Record().m_HaveStar = cost;
    Skin(3).m_Button->Click();
    // One star short is the nearest miss, and the window still shows the Yes button it opened
    // with.
    Record().m_HaveStar = cost - 1;  // spent elsewhere while the window was open
    title->m_SkinButtonCreater->m_SkinBuy->m_YesButton->Click();
    EXPECT_FALSE(WindowOpen());
    EXPECT_TRUE(Skin(3).m_Lock);
    EXPECT_EQ(Record().m_HaveStar, cost - 1);
    // The refused purchase left the skin locked and the window closed, so the same button can open
    // it again, this time with enough stars for No to be a real choice.
    Record().m_HaveStar = cost;
    Skin(3).m_Button->Click();
    title->m_SkinButtonCreater->m_SkinBuy->m_NoButton->Click();
    EXPECT_FALSE(WindowOpen());
    EXPECT_EQ(Record().m_HaveStar, cost);
    EXPECT_EQ(Record().m_SkinFlag[3], 0);
}
