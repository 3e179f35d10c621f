// The first stage's tutorial: an arrow that fills from the character and a hand that slides along
// it, looping in step, kept at the character's place on screen until the first launch.
#pragma once

#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/data/Fields.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace engine {
class Camera;
}
class CGameManager;
class CPlayer;

class CTutorial_Stage1_Arrow : public engine::Behaviour {
public:
    engine::Ref<CPlayer> m_Player;
    engine::Ref<engine::Camera> m_MainCamera;
    engine::Ref<CGameManager> m_GameManager;
    engine::Ref<engine::RectTransform> m_Rect;  // the tutorial's root, at the character
    engine::Ref<engine::Image> m_Arrow;         // filled along its length
    engine::Ref<engine::Image> m_Hand;
    float m_AnimSpeed = 0.8f;                   // seconds per step
    engine::Vec3 m_Offset{0.0f};                // layout units: the hand's slide so far
    engine::Vec3 m_PlayerOffset{0.0f};          // world units added to the character before projecting
    engine::Vec3 m_HandOffset{0.0f};            // layout units from the root
    engine::Vec3 m_MoveOffset{0.0f};            // design pixels (DesignScreen) where each slide ends

    void Start() override;
    void Update() override;

    static void Fields(engine::FieldList<CTutorial_Stage1_Arrow>& f);

private:
    void FillArrow();
    void MoveEnd();
    void AlphaEnd();
    void SlideHand();
    void HandMoveEnd();
    void HandAlphaEnd();
    void PlaceHand();
    engine::Vec3 Slide() const;  // the hand's whole slide, in its layout units
    // How much of its slide the hand may make from a start at `startY` (layout units) and stay
    // clear of a banner at the bottom: 1 without one, less where the slide would reach it.
    float SlideShare(float startY, const engine::RectTransform& hand) const;
    std::function<void()> Step(void (CTutorial_Stage1_Arrow::*step)());
};
