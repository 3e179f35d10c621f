// The character's skins: one style per skin, built into the character and swapped into its two holders.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/data/AssetPtrs.h"
#include "platform/data/Fields.h"
#include "platform/data/LazyAsset.h"
#include "player/CharacterSkin.h"

class CParameter;

class ModelDataSetup : public engine::Behaviour {
public:
    // Index = skin number. Each skin's file is read and built when it is first swapped in; one that
    // does not load reads as none, the first skin that loads stands in for it, and only when no
    // skin loads does the placeholder character stay.
    std::vector<engine::LazyAsset<CharacterSkin>> m_ModelDataList;
    int32_t m_UseIndex = 0;
    engine::Ref<engine::GameObject> m_PlayerObj;  // holder of the animated target
    engine::Ref<engine::GameObject> m_PuppetObj;  // holder of the puppet
    engine::Ref<CParameter> m_Parameter;

    // Swaps in the catalogue's skin and wires it into the player (game scene).
    void SetUp();
    // Swaps in skin m_UseIndex and wires it into the title controller.
    void TitleSetUp();

    static void Fields(engine::FieldList<ModelDataSetup>& f);

private:
    // Steps shared by both: clamp, replace the holders' first children with the skin's two.
    bool Swap();
};
