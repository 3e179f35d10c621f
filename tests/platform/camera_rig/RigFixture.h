// A headless engine with a main camera and its brain, and helpers to place targets and virtual cameras.
#pragma once

#include <string>

#include "platform/camera_rig/CameraBrain.h"
#include "platform/camera_rig/TargetGroup.h"
#include "platform/camera_rig/VirtualCamera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/render/Camera.h"
#include "support/EngineFixture.h"

namespace test {

class RigFixture : public EngineFixture {
protected:
    RigFixture() {
        engine::Screen::SetSize(630, 1120);
        engine::GameObject* go = eng.CreateGameObject("Main Camera");
        go->tag = "MainCamera";
        camera = go->AddComponent<engine::Camera>();
        brain = go->AddComponent<engine::CameraBrain>();
    }

    engine::Transform* Point(const std::string& name, const engine::Vec3& at) {
        engine::Transform* t = &eng.CreateGameObject(name)->transform();
        t->SetPosition(at);
        return t;
    }
    // A virtual camera that follows nothing: its pose is its object's placement.
    engine::VirtualCamera* StillCamera(const std::string& name, const engine::Vec3& at, int priority,
                                       const engine::Vec3& euler = engine::Vec3(0.0f), float fov = 60.0f) {
        engine::GameObject* go = eng.CreateGameObject(name);
        go->transform().SetPosition(at);
        go->transform().SetEulerAngles(euler);
        auto* v = go->AddComponent<engine::VirtualCamera>();
        v->m_Priority = priority;
        v->m_FieldOfView = fov;
        return v;
    }
    engine::Vec3 CameraAt() const { return camera->transform().position(); }

    engine::Camera* camera = nullptr;
    engine::CameraBrain* brain = nullptr;
};

}  // namespace test
