// The skin shop: building the buttons, locking and unlocking them, and buying with stars.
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

// Runs the shop from building its buttons to a purchase. CreateSkinButton clones the template once
// per skin and gives each clone its index and price. A press wears an unlocked skin; on a locked
// one that can be paid for, it shows the window and adds that button's two handlers. Both answers
// end in ClickBuySkinNo, which hides the window and drops the handlers, since all buttons share
// the one window. Stars and ownership live in the save record, and m_Lock is each button's copy of
// its own state.
void CSkinBuy::AddListener(std::function<void()> yesEvent, std::function<void()> noEvent) {
    if (m_YesButton) m_YesButton->AddListener(std::move(yesEvent));
    if (m_NoButton) m_NoButton->AddListener(std::move(noEvent));
}

void CSkinBuy::RemoveListener() {
    if (m_YesButton) m_YesButton->RemoveAllListeners();
    if (m_NoButton) m_NoButton->RemoveAllListeners();
}

void CSkinButtonCreater::CreateSkinButton(CTitlePlayer* player, int no) {
    ScreenRect own;
    UiLayout::RectOf(gameObject(), own);
    Debug::Log("");
    Debug::Log(std::to_string(own.max.x - own.min.x));
    if (no <= 0 || !m_ButtonTemplate) return;
    for (int k = 0; k < no; ++k) {
        GameObject* button = SceneLoader::Instantiate(*m_ButtonTemplate, &transform());
        // Names count from 1 but skin indices from 0, so the button with suffix 1 is skin 0.
        button->name += std::to_string(k + 1);
        // Entries repeat when there are more skins than entries: with 3 entries, k = 4 takes entry
        // 1. An empty list gives a default entry with a cost of 0.
        const SkinButton entry = m_ButtonImage.empty() ? SkinButton{} : m_ButtonImage[static_cast<size_t>(k) % m_ButtonImage.size()];
        if (auto* image = button->GetComponent<Image>()) image->sprite = entry.buttonImage;
        auto* select = button->GetComponent<CSkinSelectButton>();
        // A clone without the component stays in place with its picture but gets no press handler.
        if (!select) continue;
        select->Init(player, k, entry.skinCost);
        select->set_createrObj(this);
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

void CSkinSelectButton::set_createrObj(CSkinButtonCreater* creater) { m_Creater = creater; }

void CSkinSelectButton::Init(CTitlePlayer* player, int no, int cost) {
    m_TitlePlayer = player;
    m_SkinNo = no;
    m_Button = gameObject().GetComponent<Button>();
    m_Cost = cost;
    UpdateUnlock();
    if (m_CostText) m_CostText->text = std::to_string(m_Cost);
}

// An index at or past m_SkinNum leaves the button's look and lock state untouched. An index below
// it but beyond the end of the flags counts as locked.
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
        // A locked button darkens to about 0.29 when pressed, an unlocked one to 0.5.
        const float pressed = locked ? 75.0f / 255.0f : 0.5f;
        m_Button->colors.normalColor = m_Button->colors.highlightedColor = m_Button->colors.selectedColor = normal;
        m_Button->colors.pressedColor = {pressed, pressed, pressed, 1};
    }
    // The first two children are shown only while locked, so their order in the template matters.
    for (int i = 0; i < 2; ++i)
        if (Transform* decoration = transform().GetChild(i)) decoration->gameObject().SetActive(locked);
}

void CSkinSelectButton::Lock() { SetLockLook(true); }
void CSkinSelectButton::UnLock() { SetLockLook(false); }

void CSkinSelectButton::ClickStage() {
    if (!m_Lock) {
        if (m_TitlePlayer) m_TitlePlayer->ClickModel(m_SkinNo);
        return;
    }
    CSaveData* save = CSaveData::Instance();
    // Having exactly the price is enough; with fewer stars the press does nothing.
    if (!m_Creater || !save || !save->m_SaveData || save->m_SaveData->m_HaveStar < m_Cost) return;
    m_Creater->ShowBuyWindow();
    Ref<CSkinSelectButton> self(this);
    m_Creater->SkinBuyCheck([self] { if (self) self->ClickBuySkinYes(); }, [self] { if (self) self->ClickBuySkinNo(); });
}

void CSkinSelectButton::ClickBuySkinYes() {
    CSaveData* save = CSaveData::Instance();
    // The stars are tested again because this runs later than the press that opened the window.
    // With 10 stars and a cost of 4, 6 remain.
    if (save && save->m_SaveData && save->m_SaveData->m_HaveStar >= m_Cost) {
        UnLock();
        save->m_SaveData->m_HaveStar -= m_Cost;
        auto& flags = save->m_SaveData->m_SkinFlag;
        if (m_SkinNo >= 0 && m_SkinNo < static_cast<int>(flags.size())) flags[static_cast<size_t>(m_SkinNo)] = 1;
        if (m_TitlePlayer) m_TitlePlayer->UpdateHaveStarText();
        // Saving comes after both the payment and the flag, so the two are written together.
        save->Save();
    }
    ClickBuySkinNo();
}

void CSkinSelectButton::ClickBuySkinNo() {
    if (!m_Creater) return;
    m_Creater->HideBuyWindow();
    m_Creater->ResetBuyEvent();
}
