// The skin shop: building the buttons, locking and unlocking them, and buying with stars.
#include <algorithm>

#include "front_end/CSkinBuy.h"
#include "front_end/CSkinButtonCreater.h"
#include "front_end/CSkinSelectButton.h"
#include "front_end/CTitlePlayer.h"
#include "game_flow/CSaveData.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/data/SceneLoader.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiLayout.h"

using namespace engine;

// Carries a skin purchase through three cooperating classes: the creator makes the buttons, a
// button decides what its press means, and the window asks. A press on a locked button sends face,
// price and missing stars to the window, shows it, then registers two callbacks that lead back to
// that button. Yes charges the stars, records the ownership and saves; both answers finish in
// ClickBuySkinNo, which hides the window and clears the callbacks so that the next skin starts
// with none. The save record is the shared state for stars and ownership.
void CSkinBuy::AddListener(std::function<void()> yesEvent, std::function<void()> noEvent) {
    if (m_YesButton) m_YesButton->AddListener(std::move(yesEvent));
    if (m_OkButton) m_OkButton->AddListener(noEvent);
    if (m_NoButton) m_NoButton->AddListener(std::move(noEvent));
}

void CSkinBuy::RemoveListener() {
    for (Button* b : {m_YesButton.Get(), m_NoButton.Get(), m_OkButton.Get()})
        if (b) b->RemoveAllListeners();
}

void CSkinBuy::ShowSkin(const SpritePtr& face, int cost, int missing) {
    if (m_Face) m_Face->sprite = face;
    if (m_Price) m_Price->text = std::to_string(cost);
    if (m_Question)
        m_Question->text = missing > 0 ? LocalizationText::FillIn(LocalizationText::Pick(m_ShortQuestion, "Not enough stars: {0} more needed"),
                                                                 std::to_string(missing))
                                       : LocalizationText::Pick(m_BuyQuestion, "Buy this skin?");
    // The same test on missing picks the question and the buttons, so the text and the offered
    // answers stay in step.
    for (Button* b : {m_YesButton.Get(), m_NoButton.Get()})
        if (b) b->gameObject().SetActive(missing <= 0);
    if (m_OkButton) m_OkButton->gameObject().SetActive(missing > 0);
}

// The save record should be in place first, since Init reads the ownership from it as each button
// is made.
void CSkinButtonCreater::CreateSkinButton(CTitlePlayer* player, int no) {
    ScreenRect own;
    UiLayout::RectOf(gameObject(), own);
    Debug::Log("");
    Debug::Log(std::to_string(own.max.x - own.min.x));
    if (no <= 0 || !m_ButtonTemplate) return;
    for (int k = 0; k < no; ++k) {
        GameObject* button = SceneLoader::Instantiate(*m_ButtonTemplate, &transform());
        button->name += std::to_string(k + 1);
        // Prices repeat along with the faces: given 2 entries, skins 0, 2 and 4 take entry 0.
        const SkinButton entry = m_ButtonImage.empty() ? SkinButton{} : m_ButtonImage[static_cast<size_t>(k) % m_ButtonImage.size()];
        if (auto* image = button->GetComponent<Image>()) image->sprite = entry.buttonImage;
        auto* select = button->GetComponent<CSkinSelectButton>();
        if (!select) continue;
        // Init makes no use of the creator link, so that can be set just after. It has to be there
        // before a press, because ClickStage gives up on a locked skin without it.
        select->Init(player, k, entry.skinCost);
        select->set_createrObj(this);
        // The callback keeps a Ref instead of the raw pointer and tests it, so a press does
        // nothing once the component is gone.
        if (auto* b = button->GetComponent<Button>()) b->AddListener([ref = Ref<CSkinSelectButton>(select)] {
            if (ref) ref->ClickStage();
        });
    }
}

void CSkinButtonCreater::ShowBuyWindow() {
    if (m_SkinBuy) m_SkinBuy->gameObject().SetActive(true);
}

void CSkinButtonCreater::HideBuyWindow() {
    if (m_SkinBuy) m_SkinBuy->gameObject().SetActive(false);
}

void CSkinButtonCreater::SkinBuyCheck(std::function<void()> yesEvent, std::function<void()> noEvent) {
    if (m_SkinBuy) m_SkinBuy->AddListener(std::move(yesEvent), std::move(noEvent));
}

void CSkinButtonCreater::ResetBuyEvent() {
    if (m_SkinBuy) m_SkinBuy->RemoveListener();
}

// Calls each skin button, not just the chosen one, so that the mark also goes off the skin worn
// before.
void CSkinButtonCreater::ShowWorn(int skin) {
    for (int i = 0; i < transform().childCount(); ++i)
        if (auto* button = transform().GetChild(i)->gameObject().GetComponent<CSkinSelectButton>()) button->ShowWorn(button->m_SkinNo == skin);
}

void CSkinSelectButton::set_createrObj(CSkinButtonCreater* creater) { m_Creater = creater; }

void CSkinSelectButton::Init(CTitlePlayer* player, int no, int cost) {
    m_TitlePlayer = player;
    m_SkinNo = no;
    m_Button = gameObject().GetComponent<Button>();
    m_Cost = cost;
    // UpdateUnlock looks the skin up by m_SkinNo, so the number is stored before this call.
    UpdateUnlock();
    if (m_CostText) m_CostText->text = std::to_string(m_Cost);
}

void CSkinSelectButton::UpdateUnlock() {
    CSaveData* save = CSaveData::Instance();
    if (!save || !save->m_SaveData || m_SkinNo >= save->m_SaveData->m_SkinNum) return;
    const auto& flags = save->m_SaveData->m_SkinFlag;
    const bool owned = m_SkinNo >= 0 && m_SkinNo < static_cast<int>(flags.size()) && flags[static_cast<size_t>(m_SkinNo)] != 0;
    if (owned) UnLock();
    else Lock();
}

void CSkinSelectButton::SetLockLook(bool locked) {
    if (!m_Button) m_Button = gameObject().GetComponent<Button>();
    m_Lock = locked;
    if (m_Button) {
        const Color normal = locked ? Color{0.5f, 0.5f, 0.5f, 1} : Color{1, 1, 1, 1};
        const float pressed = locked ? 75.0f / 255.0f : 0.5f;
        m_Button->colors.normalColor = m_Button->colors.highlightedColor = m_Button->colors.selectedColor = normal;
        m_Button->colors.pressedColor = {pressed, pressed, pressed, 1};
    }
    for (int i = 0; i < 2; ++i)
        if (Transform* decoration = transform().GetChild(i)) decoration->gameObject().SetActive(locked);
}

void CSkinSelectButton::Lock() { SetLockLook(true); }
void CSkinSelectButton::UnLock() { SetLockLook(false); }

void CSkinSelectButton::ClickStage() {
    // Ownership is taken from m_Lock here, so wearing an unlocked skin needs no save record in
    // this method.
    if (!m_Lock) {
        if (m_TitlePlayer) m_TitlePlayer->ClickModel(m_SkinNo);
        return;
    }
    CSaveData* save = CSaveData::Instance();
    if (!m_Creater || !save || !save->m_SaveData) return;
    const auto* face = gameObject().GetComponent<Image>();
    if (m_Creater->m_SkinBuy)
        m_Creater->m_SkinBuy->ShowSkin(face ? face->sprite : SpritePtr{}, m_Cost, std::max(0, m_Cost - save->m_SaveData->m_HaveStar));
    m_Creater->ShowBuyWindow();
    // Both callbacks copy this Ref and run after the method has returned, hence the null test in
    // each.
    Ref<CSkinSelectButton> self(this);
    m_Creater->SkinBuyCheck([self] { if (self) self->ClickBuySkinYes(); }, [self] { if (self) self->ClickBuySkinNo(); });
}

void CSkinSelectButton::ClickBuySkinYes() {
    CSaveData* save = CSaveData::Instance();
    // With 30 stars and a price of 30 the purchase goes through and leaves 0; with 29 nothing is
    // charged and the window just closes.
    if (save && save->m_SaveData && save->m_SaveData->m_HaveStar >= m_Cost) {
        // From here on a press wears the skin, because this clears m_Lock.
        UnLock();
        save->m_SaveData->m_HaveStar -= m_Cost;
        auto& flags = save->m_SaveData->m_SkinFlag;
        if (m_SkinNo >= 0 && m_SkinNo < static_cast<int>(flags.size())) flags[static_cast<size_t>(m_SkinNo)] = 1;
        if (m_TitlePlayer) m_TitlePlayer->UpdateHaveStarText();
        save->Save();
    }
    ClickBuySkinNo();
}

void CSkinSelectButton::ShowWorn(bool worn) {
    if (Transform* mark = transform().GetChild(2)) mark->gameObject().SetActive(worn);
}

void CSkinSelectButton::ClickBuySkinNo() {
    if (!m_Creater) return;
    m_Creater->HideBuyWindow();
    m_Creater->ResetBuyEvent();
}
