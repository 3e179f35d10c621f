// The flung character's controller: its status and its jump count.
#pragma once

#include "platform/core/Component.h"
#include "platform/data/FieldList.h"

class CPlayer : public engine::Behaviour {
public:
    enum class EnStatus : int32_t { OpeningBefore = 0, Opening = 1, Stop = 2, Move = 3, Grab = 4, RespawnGrab = 5 };
    enum class EnFallStatus : int32_t { None = 0, Up = 1, Down = 2 };

    EnStatus m_Status = EnStatus::OpeningBefore;
    int32_t m_OperationCount = 0;  // jumps so far in this attempt

    static void Fields(engine::FieldList<CPlayer>& f) {
        f("m_Status", &CPlayer::m_Status)("m_OperationCount", &CPlayer::m_OperationCount);
    }
};

ENGINE_ENUM_NAMES(CPlayer::EnStatus, "OpeningBefore", "Opening", "Stop", "Move", "Grab", "RespawnGrab")
ENGINE_ENUM_NAMES(CPlayer::EnFallStatus, "None", "Up", "Down")
