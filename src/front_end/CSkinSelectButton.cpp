// One skin button: locked or owned from the save record, worn when owned, bought with stars; the field table.
#include "front_end/CSkinSelectButton.h"

#include <algorithm>

#include "front_end/CSkinButtonCreater.h"
#include "front_end/CTitlePlayer.h"
#include "game_flow/CSaveData.h"
#include "platform/core/GameObject.h"
#include "platform/data/FieldList.h"
#include "platform/ui/Image.h"

using namespace engine;

// Takes one shop button from locked to owned. Init reads the save record to pick the look; a press
// then either wears the owned skin or fills and opens the purchase window through the creator
// object. A yes answer checks the stars, pays, sets the flag and saves, and both answers end by
// closing the window and clearing its listeners. m_Lock decides between the two kinds of press and
// is set together with the look in SetLockLook.
void CSkinSelectButton::set_createrObj(CSkinButtonCreater* creater) { m_Creater = creater; }

void CSkinSelectButton::Init(CTitlePlayer* player, int no, int cost) {
    m_TitlePlayer = player;
    m_SkinNo = no;
    m_Button = gameObject().GetComponent<Button>();
    m_Cost = cost;
    UpdateUnlock();
    if (m_CostText) m_CostText->text = std::to_string(m_Cost);
}

void CSkinSelectButton::UpdateUnlock() {
    CSaveData* save = CSaveData::Instance();
    // A skin number at or past m_SkinNum returns early, which keeps whatever look the button has.
    if (!save || !save->m_SaveData || m_SkinNo >= save->m_SaveData->m_SkinNum) return;
    const auto& flags = save->m_SaveData->m_SkinFlag;
    // The index is checked against the flag list itself, so a skin with no entry there counts as
    // locked.
    const bool owned = m_SkinNo >= 0 && m_SkinNo < static_cast<int>(flags.size()) && flags[static_cast<size_t>(m_SkinNo)] != 0;
    if (owned) UnLock();
    else Lock();
}

void CSkinSelectButton::SetLockLook(bool locked) {
    if (!m_Button) m_Button = gameObject().GetComponent<Button>();
    m_Lock = locked;
    if (m_Button) {
        const Color normal = locked ? Color{0.5f, 0.5f, 0.5f, 1} : Color{1, 1, 1, 1};
        // The pressed grey is darker than the normal one in both states: about 0.29 against 0.5
        // when locked, 0.5 against 1 when owned.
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
    if (!m_Lock) {
        if (m_TitlePlayer) m_TitlePlayer->ClickModel(m_SkinNo);
        return;
    }
    CSaveData* save = CSaveData::Instance();
    if (!m_Creater || !save || !save->m_SaveData) return;
    const auto* face = gameObject().GetComponent<Image>();
    // The shortfall is clamped at 0: a price of 30 with 50 stars gives 0, not -20, and the window
    // then offers the purchase.
    if (m_Creater->m_SkinBuy)
        m_Creater->m_SkinBuy->ShowSkin(face ? face->sprite : SpritePtr{}, m_Cost, std::max(0, m_Cost - save->m_SaveData->m_HaveStar));
    m_Creater->ShowBuyWindow();
    Ref<CSkinSelectButton> self(this);
    m_Creater->SkinBuyCheck([self] { if (self) self->ClickBuySkinYes(); }, [self] { if (self) self->ClickBuySkinNo(); });
}

void CSkinSelectButton::ClickBuySkinYes() {
    CSaveData* save = CSaveData::Instance();
    // The stars are compared again at the answer, and a balance equal to the price is enough.
    if (save && save->m_SaveData && save->m_SaveData->m_HaveStar >= m_Cost) {
        UnLock();
        save->m_SaveData->m_HaveStar -= m_Cost;
        auto& flags = save->m_SaveData->m_SkinFlag;
        if (m_SkinNo >= 0 && m_SkinNo < static_cast<int>(flags.size())) flags[static_cast<size_t>(m_SkinNo)] = 1;
        if (m_TitlePlayer) m_TitlePlayer->UpdateHaveStarText();
        // Saved after the payment and the flag, so that the record holds both.
        save->Save();
    }
    // Closes the window whether or not the purchase went through.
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

void CSkinSelectButton::Fields(engine::FieldList<CSkinSelectButton>& f) {
    f("m_TitlePlayer", &CSkinSelectButton::m_TitlePlayer);
    f("m_SkinNo", &CSkinSelectButton::m_SkinNo);
    f("m_Button", &CSkinSelectButton::m_Button);
    f("m_Lock", &CSkinSelectButton::m_Lock);
    f("m_CostText", &CSkinSelectButton::m_CostText);
    f("m_Creater", &CSkinSelectButton::m_Creater);
    f("m_Cost", &CSkinSelectButton::m_Cost);
}
