// Stage buttons from the template, numbered from 1.
#include "front_end/CStageButtonCreater.h"

#include "front_end/CStageSelectBlock.h"
#include "game_flow/CParameter.h"
#include "platform/core/Log.h"
#include "platform/data/FieldList.h"
#include "platform/data/SceneLoader.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiLayout.h"

using namespace engine;

// Makes the stage buttons in one pass, numbering them from 1 and wiring each press to its own
// block. The stage data comes from a component on an object found by name; when it is absent, Init
// receives null and the buttons come up locked and without stars. A count of 0 or less, or no
// template, makes no buttons.
void CStageButtonCreater::CreateStageButton(int no) {
    ScreenRect own;
    UiLayout::RectOf(gameObject(), own);
    Debug::Log(std::to_string(own.max.x - own.min.x));
    GameObject* gp = GameObject::Find("GameParameter");
    CParameter* parameter = gp ? gp->GetComponent<CParameter>() : nullptr;
    if (!m_ButtonTemplate) return;
    for (int k = 1; k <= no; ++k) {
        GameObject* button = SceneLoader::Instantiate(*m_ButtonTemplate, &transform());
        button->name += std::to_string(k);
        // Faces are indexed from 0: with 4 of them, stage 5 takes face 0 again.
        if (auto* image = button->GetComponent<Image>(); image && !m_ButtonImage.empty())
            image->sprite = m_ButtonImage[static_cast<size_t>(k - 1) % m_ButtonImage.size()];
        auto* block = button->GetComponent<CStageSelectBlock>();
        if (!block) continue;
        if (auto* b = button->GetComponent<Button>()) b->AddListener([ref = Ref<CStageSelectBlock>(block)] {
            if (ref) ref->ClickStage();
        });
        block->Init(parameter, k);
    }
}

void CStageButtonCreater::Fields(engine::FieldList<CStageButtonCreater>& f) {
    f("m_ButtonTemplate", &CStageButtonCreater::m_ButtonTemplate);
    f("m_ButtonImage", &CStageButtonCreater::m_ButtonImage);
}
