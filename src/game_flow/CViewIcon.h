// The camera-view button's icon: the play view or the stage view.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/data/AssetPtrs.h"
#include "platform/data/Fields.h"
#include "platform/ui/Image.h"

class CViewIcon : public engine::Behaviour {
public:
    engine::Ref<engine::Image> m_BtnImage;
    std::vector<engine::SpritePtr> m_ViewImage;  // 0 play view, 1 stage view
    bool m_ViewMode = false;                    // the icon shows the stage view

    void ViewButtonClick() {
        m_ViewMode = !m_ViewMode;
        Show();
    }
    void Start() override { Show(); }

    static void Fields(engine::FieldList<CViewIcon>& f);

private:
    void Show() {
        const size_t i = m_ViewMode ? 1 : 0;
        if (m_BtnImage && i < m_ViewImage.size()) m_BtnImage->sprite = m_ViewImage[i];
    }
};
