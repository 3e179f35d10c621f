// The purchase window of the skin shop: the skin's face and price, and either the yes/no question
// or, when the player is short of stars, how many are missing and an OK that closes it. The answers
// are handed to it as listeners (OK takes the no answer's).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/data/AssetPtrs.h"
#include "platform/data/Fields.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/LocalizationText.h"

class CSkinBuy : public engine::Behaviour {
public:
    engine::Ref<engine::Button> m_YesButton, m_NoButton;
    engine::Ref<engine::Button> m_OkButton;  // shown instead of yes and no when the stars are short
    engine::Ref<engine::Image> m_Face;
    engine::Ref<engine::Text> m_Price, m_Question;
    std::vector<LocalizationText::TextInfo> m_BuyQuestion;    // per language
    std::vector<LocalizationText::TextInfo> m_ShortQuestion;  // per language; {0}: the stars missing

    void AddListener(std::function<void()> yesEvent, std::function<void()> noEvent);
    // Removes every listener added at run time from the buttons.
    void RemoveListener();
    // Fills the window for a skin: its face and price, and the question for `missing` stars short (0: it can be bought).
    void ShowSkin(const engine::SpritePtr& face, int cost, int missing);

    static void Fields(engine::FieldList<CSkinBuy>& f);
};
