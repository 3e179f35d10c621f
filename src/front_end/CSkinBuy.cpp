// The purchase window: its listeners, the skin it shows and the question for it; the field table.
#include "front_end/CSkinBuy.h"

#include "platform/data/FieldList.h"

using namespace engine;

// Runs the purchase window in two states chosen by the number of stars missing: with none missing
// it offers yes and no, otherwise only OK. Answers arrive as callbacks, which stay on the buttons
// until RemoveListener clears them. Since OK and no share a callback, OK is given it first and no
// takes it by move; the other order would hand OK a moved-from function.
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
    // For a cost of 30 and 12 stars held, missing is 18, so yes and no go off and OK goes on.
    for (Button* b : {m_YesButton.Get(), m_NoButton.Get()})
        if (b) b->gameObject().SetActive(missing <= 0);
    if (m_OkButton) m_OkButton->gameObject().SetActive(missing > 0);
}

void CSkinBuy::Fields(engine::FieldList<CSkinBuy>& f) {
    f("m_YesButton", &CSkinBuy::m_YesButton);
    f("m_NoButton", &CSkinBuy::m_NoButton);
    f("m_OkButton", &CSkinBuy::m_OkButton);
    f("m_Face", &CSkinBuy::m_Face);
    f("m_Price", &CSkinBuy::m_Price);
    f("m_Question", &CSkinBuy::m_Question);
    f("m_BuyQuestion", &CSkinBuy::m_BuyQuestion);
    f("m_ShortQuestion", &CSkinBuy::m_ShortQuestion);
}
