// The shop's buttons made from the template, and the purchase window shown, answered and closed; the field table.
#include "front_end/CSkinButtonCreater.h"

#include "front_end/CSkinSelectButton.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/data/FieldList.h"
#include "platform/data/SceneLoader.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiLayout.h"

using namespace engine;

// Fills the shop with one button per skin and passes a purchase between those buttons and a single
// shared window. Each skin button is told its index and price, then gets a link back to this
// object, through which its press later shows the window, registers the answers and, once
// answered, hides the window and drops them. The window calls do nothing when the window reference
// is null.
void CSkinButtonCreater::CreateSkinButton(CTitlePlayer* player, int no) {
    ScreenRect own;
    UiLayout::RectOf(gameObject(), own);
    Debug::Log("");
    Debug::Log(std::to_string(own.max.x - own.min.x));
    if (no <= 0 || !m_ButtonTemplate) return;
    for (int k = 0; k < no; ++k) {
        GameObject* button = SceneLoader::Instantiate(*m_ButtonTemplate, &transform());
        button->name += std::to_string(k + 1);
        // The list wraps: with 3 entries, the button for k = 4 takes entry 1. Testing for an empty
        // list first keeps the modulo from dividing by zero and gives a default entry instead.
        const SkinButton entry = m_ButtonImage.empty() ? SkinButton{} : m_ButtonImage[static_cast<size_t>(k) % m_ButtonImage.size()];
        if (auto* image = button->GetComponent<Image>()) image->sprite = entry.buttonImage;
        auto* select = button->GetComponent<CSkinSelectButton>();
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

// The answers are added to the buttons, not swapped in, so ResetBuyEvent has to run between two
// questions.
void CSkinButtonCreater::SkinBuyCheck(std::function<void()> yesEvent, std::function<void()> noEvent) {
    if (m_SkinBuy) m_SkinBuy->AddListener(std::move(yesEvent), std::move(noEvent));
}

void CSkinButtonCreater::ResetBuyEvent() {
    if (m_SkinBuy) m_SkinBuy->RemoveListener();
}

void CSkinButtonCreater::ShowWorn(int skin) {
    for (int i = 0; i < transform().childCount(); ++i)
        if (auto* button = transform().GetChild(i)->gameObject().GetComponent<CSkinSelectButton>()) button->ShowWorn(button->m_SkinNo == skin);
}

void SkinButton::Fields(engine::FieldList<SkinButton>& f) {
    f("buttonImage", &SkinButton::buttonImage);
    f("skinCost", &SkinButton::skinCost);
}

void CSkinButtonCreater::Fields(engine::FieldList<CSkinButtonCreater>& f) {
    f("m_ButtonTemplate", &CSkinButtonCreater::m_ButtonTemplate);
    f("m_ButtonImage", &CSkinButtonCreater::m_ButtonImage);
    f("m_SkinBuy", &CSkinButtonCreater::m_SkinBuy);
}
