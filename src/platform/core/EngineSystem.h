// A piece of the engine (input, physics, tweens, animation, rendering) that the frame loop calls at its moment.
#pragma once

namespace engine {

class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void BeginFrame() {}       // 1: input events are gathered
    virtual void PhysicsStep() {}      // 2: after FixedUpdate, the step and its notifications
    virtual void AfterUpdate() {}      // 3: after Update and the routines (tweens)
    virtual void AfterLateUpdate() {}  // 4: animation and its IK pass, the puppet
    virtual void Render() {}           // 5: drawing
};

}  // namespace engine
