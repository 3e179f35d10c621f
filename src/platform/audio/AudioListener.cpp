// AudioListener's field table.
#include "platform/audio/AudioListener.h"

#include "platform/data/FieldList.h"

namespace engine {

void AudioListener::Fields(FieldList<AudioListener>&) {}

}  // namespace engine
