// A stage button's set-up from the catalogue, and its press.
#include "front_end/CStageSelectBlock.h"

#include "game_flow/CParameter.h"
#include "platform/core/Engine.h"
#include "platform/data/FieldList.h"

using namespace engine;

namespace {
// Turns one stage's catalogue entry into a button and starts that stage when pressed. Init finds
// the number and the stars by fixed child positions, copies the star count and the selectable
// flag, then lets UpdateUnlock apply the flag. The helper used for the child lookups yields null
// for a missing parent, child or component, and its results are tested before use.
template <class T>
T* ComponentOfChild(Transform* parent, int index) {
    Transform* child = parent ? parent->GetChild(index) : nullptr;
    return child ? child->gameObject().GetComponent<T>() : nullptr;
}
}  // namespace

void CStageSelectBlock::Init(CParameter* parameter, int no) {
    m_TextPro = ComponentOfChild<Text>(&transform(), 0);
    m_StageNo = no;
    if (m_TextPro) m_TextPro->text = std::to_string(no);
    Transform* stars = transform().GetChild(1);
    // Appends, so Init is meant to run once per button. A null is stored too, which keeps each
    // star at its own index.
    for (int i = 3; i <= 5; ++i) m_Star.push_back(ComponentOfChild<Image>(stars, i));
    m_Parameter = parameter;
    // Shown numbers start at 1 and catalogue entries at 0: stage 5 reads entry 4.
    const CParameter::StageData* entry = parameter ? parameter->GetStageData(no - 1) : nullptr;
    m_StarNum = entry ? entry->m_StarNum : 0;
    // A count outside 1 to 3 lights no star; a count of 2 lights images 0 and 1.
    const int shown = m_StarNum >= 1 && m_StarNum <= 3 ? m_StarNum : 0;
    for (int i = 0; i < static_cast<int>(m_Star.size()); ++i)
        if (m_Star[i]) m_Star[i]->gameObject().SetActive(i < shown);
    m_Play = entry && entry->bSelect;
    m_Button = gameObject().GetComponent<Button>();
    UpdateUnlock();
}

void CStageSelectBlock::UpdateUnlock() {
    if (!m_Button) m_Button = gameObject().GetComponent<Button>();
    if (m_Button) m_Button->interactable = m_Play;
    if (Transform* lock = transform().GetChild(2)) lock->gameObject().SetActive(!m_Play);  // the lock badge
}

void CStageSelectBlock::ClickStage() {
    if (m_Parameter) m_Parameter->SetStageNo(m_StageNo - 1);
    Engine::Current().LoadScene("B_Game");
}

void CStageSelectBlock::Fields(engine::FieldList<CStageSelectBlock>& f) {
    f("m_StageNo", &CStageSelectBlock::m_StageNo);
    f("m_Play", &CStageSelectBlock::m_Play);
    f("m_StarNum", &CStageSelectBlock::m_StarNum);
    f("m_Star", &CStageSelectBlock::m_Star);
    f("m_Parameter", &CStageSelectBlock::m_Parameter);
    f("m_Button", &CStageSelectBlock::m_Button);
    f("m_TextPro", &CStageSelectBlock::m_TextPro);
}
