// Builds one skin button per character model, faces and prices used in turn, and owns the purchase window.
#pragma once

#include <functional>
#include <vector>

#include "front_end/CSkinBuy.h"
#include "platform/core/Component.h"
#include "platform/data/AssetPtrs.h"
#include "platform/data/Fields.h"

class CTitlePlayer;

// One entry of the shop's face-and-price list.
struct SkinButton {
    engine::SpritePtr buttonImage;
    int32_t skinCost = 0;  // stars

    static void Fields(engine::FieldList<SkinButton>& f);
};

class CSkinButtonCreater : public engine::Behaviour {
public:
    engine::TemplatePtr m_ButtonTemplate;
    std::vector<SkinButton> m_ButtonImage;  // at least one
    engine::Ref<CSkinBuy> m_SkinBuy;

    void CreateSkinButton(CTitlePlayer* player, int no);
    void ShowBuyWindow();
    void HideBuyWindow();
    void SkinBuyCheck(std::function<void()> yesEvent, std::function<void()> noEvent);
    void ResetBuyEvent();
    // Marks the button of the skin being worn, and only it.
    void ShowWorn(int skin);

    static void Fields(engine::FieldList<CSkinButtonCreater>& f);
};
