// One skin button: an owned skin is worn when pressed; a locked one shows its lock and price and
// opens the purchase window, which asks to buy it or, when stars are short, says how many. Children 0
// and 1 are the lock decorations, child 2 (when there is one) marks the skin being worn.
#pragma once

#include "platform/core/Component.h"
#include "platform/data/Fields.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

class CSkinButtonCreater;
class CTitlePlayer;

class CSkinSelectButton : public engine::Behaviour {
public:
    engine::Ref<CTitlePlayer> m_TitlePlayer;
    int32_t m_SkinNo = 0;  // index of the model and of the save record's skin flag
    engine::Ref<engine::Button> m_Button;
    bool m_Lock = false;
    engine::Ref<engine::Text> m_CostText;
    engine::Ref<CSkinButtonCreater> m_Creater;
    int32_t m_Cost = 0;  // stars

    void set_createrObj(CSkinButtonCreater* creater);

    void Init(CTitlePlayer* player, int no, int cost);
    void UpdateUnlock();
    void ClickStage();
    void ClickBuySkinYes();
    void ClickBuySkinNo();
    void ShowWorn(bool worn);

    static void Fields(engine::FieldList<CSkinSelectButton>& f);

private:
    void Lock();
    void UnLock();
    void SetLockLook(bool locked);
};
