// Where the sound is heard; without an enabled listener in the loaded scenes nothing is heard.
#pragma once

#include "platform/core/Component.h"
#include "platform/data/Fields.h"

namespace engine {

class AudioListener : public Behaviour {
public:
    static void Fields(FieldList<AudioListener>&);
};

}  // namespace engine
