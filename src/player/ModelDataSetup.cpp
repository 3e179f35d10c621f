// The skin swap: the built skin's animated target and puppet replace the holders' placeholders.
#include "player/ModelDataSetup.h"

#include <algorithm>

#include "front_end/CTitlePlayer.h"
#include "game_flow/CParameter.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/data/FieldList.h"
#include "platform/data/SceneLoader.h"
#include "platform/puppet/Puppet.h"
#include "player/CGrab.h"
#include "player/CPlayer.h"
#include "player/GrabList.h"

using namespace engine;

// Puts a skin's two objects, the animated target and the puppet, under their holders and points
// the scene's controller at them. Both set-ups run Swap first and wire only when it returns true.
// Swap leaves each new object as child 0 of its holder, and the wiring finds it by that index. The
// game's set-up takes the skin number from CParameter when there is one, the title's uses
// m_UseIndex as it stands.
void ModelDataSetup::Fields(FieldList<ModelDataSetup>& f) {
    f("m_ModelDataList", &ModelDataSetup::m_ModelDataList);
    f("m_UseIndex", &ModelDataSetup::m_UseIndex);
    f("m_PlayerObj", &ModelDataSetup::m_PlayerObj);
    f("m_PuppetObj", &ModelDataSetup::m_PuppetObj);
    f("m_Parameter", &ModelDataSetup::m_Parameter, FieldMode::Runtime);
}

bool ModelDataSetup::Swap() {
    const int count = static_cast<int>(m_ModelDataList.size());
    // Both callers turn back on an empty list, which matters here: std::clamp must not get an
    // upper bound of -1. With 3 skins, an index of 7 becomes 2.
    m_UseIndex = std::clamp(m_UseIndex, 0, count - 1);
    std::shared_ptr<const CharacterSkin> skin = m_ModelDataList[m_UseIndex].Get();
    // A damaged skin file: the first skin that loads stands in, so there is still a doll to fling.
    // The record keeps the chosen skin; mending the file brings it back.
    for (int i = 0; !skin && i < count; ++i)
        if ((skin = m_ModelDataList[i].Get()))
            Debug::LogWarning("skin " + std::to_string(m_UseIndex) + " does not load; skin " + std::to_string(i) +
                              " stands in for it");
    // Nothing has been destroyed up to this point, so a false return leaves the holders' present
    // children in place.
    if (!skin || !m_PlayerObj || !m_PuppetObj) return false;
    Engine& engine = Engine::Current();
    for (GameObject* holder : {m_PlayerObj.Get(), m_PuppetObj.Get()})
        if (Transform* first = holder->transform().GetChild(0)) engine.DestroyImmediate(&first->gameObject());
    GameObject* copy = SceneLoader::Instantiate(skin->tree, &transform());
    Transform* target = copy->transform().GetChild(0);
    if (target) {
        target->SetParent(&m_PlayerObj->transform(), true);
        target->SetSiblingIndex(0);
    }
    // Child 0 again, on purpose: the target has just moved out of the copy, so the puppet, child 1
    // until then, has become child 0. The target therefore has to be moved first.
    if (Transform* puppet = copy->transform().GetChild(0)) {
        puppet->SetParent(&m_PuppetObj->transform(), true);
        puppet->SetSiblingIndex(0);
    }
    // Only the wrapper should go, so this comes after both children have new parents.
    engine.Destroy(copy);
    return true;
}

void ModelDataSetup::SetUp() {
    if (m_ModelDataList.empty()) return;
    if (GameObject* gp = GameObject::Find("GameParameter"))
        if ((m_Parameter = gp->GetComponent<CParameter>())) m_UseIndex = m_Parameter->m_UseModelIndex;
    if (!Swap()) return;
    CPlayer* player = m_PlayerObj->GetComponent<CPlayer>();
    Transform* puppetObject = m_PuppetObj->transform().GetChild(0);
    if (!player || !puppetObject) return;
    player->m_Puppet = puppetObject->gameObject().GetComponent<Puppet>();
    if (Transform* root = puppetObject->GetChild(0)) player->m_RootRigid = root->gameObject().GetComponent<RigidBody>();
    if (auto* list = puppetObject->gameObject().GetComponent<GrabList>()) {
        player->m_GrabList = list->m_GrabList;
        // The link runs both ways: the player lists the limbs, and each limb needs its player.
        for (auto& g : list->m_GrabList)
            if (g) g->m_player = player;
    }
}

void ModelDataSetup::TitleSetUp() {
    if (m_ModelDataList.empty() || !Swap()) return;
    CTitlePlayer* title = m_PlayerObj->GetComponent<CTitlePlayer>();
    if (!title) return;
    if (Transform* target = m_PlayerObj->transform().GetChild(0)) {
        title->m_Animator = target->gameObject().GetComponent<Animator>();
        if (title->m_Animator) title->m_Animator->SetEnabled(false);
    }
    if (Transform* puppetObject = m_PuppetObj->transform().GetChild(0)) {
        title->m_Puppet = puppetObject->gameObject().GetComponent<Puppet>();
        if (Transform* root = puppetObject->GetChild(0)) title->m_RootBody = root->gameObject().GetComponent<RigidBody>();
    }
}
