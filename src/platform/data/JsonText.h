// JSON text for files a person reads and edits: values short enough stay on one line
// ({"type": "SphereCollider", "radius": 0.1}), longer ones get a line per member, two spaces deep.
#pragma once

#include <string>

#include "platform/storage/JsonFwd.h"

namespace engine {

std::string ReadableJson(const Json& value);

}  // namespace engine
