// Fits the panel it sits on to the screen's safe area and, once a banner ad is displayed, keeps
// the panel clear of it.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Screen.h"
#include "platform/data/Fields.h"
#include "platform/ui/RectTransform.h"

class Ads;

class AdsScreenAdjust : public engine::Behaviour {
public:
    engine::Ref<Ads> m_Ads;
    engine::Ref<engine::RectTransform> m_PanelRect;
    engine::ScreenArea m_SafeArea;  // pixels, origin bottom-left; taken on the first frame
    bool m_isAdjust = false;        // fitted around a banner of positive height

    void Start() override;
    void Update() override;

    static void Fields(engine::FieldList<AdsScreenAdjust>& f);

private:
    void AdjustScreen();
};
