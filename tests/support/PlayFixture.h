// The game scene with physics, animation and input, as the harness runs it.
#pragma once

#include "game_flow/CGameManager.h"
#include "game_flow/CParameter.h"
#include "support/GameFixture.h"
#include "platform/anim/AnimatorSystem.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/puppet/Puppet.h"
#include "platform/ui/UiEventSystem.h"
#include "player/CGrab.h"
#include "player/CPlayer.h"

namespace test {

class PlayFixture : public GameFixture {
protected:
    // Loads the game scene on a stage (index from 0); without the goal preview unless asked.
    CPlayer* LoadGame(int stage = 0, bool preview = false) {
        HeadlessGame::LoadGameScene(eng, stage, !preview);
        Frames(2);
        return engine::GameObject::Find("Player")->GetComponent<CPlayer>();
    }
    void Touch(int finger, engine::TouchPhase phase, engine::Vec2 at, int frames = 1) {
        input.FeedTouch(finger, phase, at);
        Frames(frames);
    }
    engine::UiEventSystem& ui = systems.EnableUi();
    engine::PhysicsSystem& physics = systems.EnablePhysics();
    engine::AnimatorSystem& animation = systems.EnableAnimation();
};

}  // namespace test
