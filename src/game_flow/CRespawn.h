// What a continue needs after a failed attempt: the flag, the last grabbed block's position, the jump
// count, and how the character hung from that block.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/data/Fields.h"

class CRespawn : public engine::Behaviour {
public:
    bool m_bRespawn = false;
    engine::Vec3 m_ColliderPos{0.0f};  // world units; (0, 0, 0) = none
    int32_t m_OpeCount = 0;

    // One body of the character as it hung: its position and rotation in the held block's frame
    // (the block's position and rotation, not its scale).
    struct BodyPose {
        engine::Vec3 offset{0.0f};
        engine::Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    };
    engine::Vec3 m_HangBlock{0.0f};       // the starting position of the block the pose hangs from
    std::vector<int> m_HangBlockPath;     // that block's child indices below the stage instance
    std::vector<BodyPose> m_HangPose;     // in the order of the player's body list; empty: none kept

    static CRespawn* Instance() { return instance.Get(); }
    void SetRespawnFlag(bool value) { m_bRespawn = value; }
    bool IsRespawn() const { return m_bRespawn; }
    void SetCollider(engine::Vec3 colPos) { m_ColliderPos = colPos; }
    engine::Vec3 GetCollider() const { return m_ColliderPos; }
    void SetOperationCount(int num) { m_OpeCount = num; }
    int GetOperationCount() const { return m_OpeCount; }
    void ResetData();

    void Start() override;

    static void Fields(engine::FieldList<CRespawn>& f);

private:
    static inline engine::Ref<CRespawn> instance;
};
