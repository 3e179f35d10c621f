// The harness's state dump: loaded scenes, the log, and every object with every declared field.
#pragma once

#include "platform/core/Engine.h"
#include "platform/data/Codec.h"

namespace engine {

struct StateDump {
    // {"frame":N,"scenes":[...],"log":[...],"objects":[{"path","scene","active","position",
    //   "components":[{"type","enabled","fields":{...}}],"children":[...]}]}
    static Json Make(const Engine& engine);
    static Json Object(const GameObject& object);
};

}  // namespace engine
