// Lets a scene control play a clip through the sound manager.
#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/data/Fields.h"

class SoundPlayerButton : public engine::Behaviour {
public:
    void Play(engine::AudioClipPtr clip);

    static void Fields(engine::FieldList<SoundPlayerButton>&);
};
