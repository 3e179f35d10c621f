// The video component types by name.
#include "platform/video/RegisterVideo.h"

#include "platform/data/ComponentRegistry.h"
#include "platform/video/VideoPlayer.h"

namespace engine {

void RegisterVideoComponents() { ComponentRegistry::Register<VideoPlayer>("VideoPlayer"); }

}  // namespace engine
