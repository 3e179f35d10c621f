// Data warnings name the file, the object path and the field.
#include "platform/data/LoadContext.h"

#include "platform/core/Log.h"

namespace engine {

void LoadContext::Warn(const std::string& field, const std::string& message) {
    if (!strict) return;
    ++warnings;
    std::string where = file + ": " + (objectPath.empty() ? "/" : objectPath) + ": ";
    if (!component.empty()) where += component + ": ";
    Debug::LogWarning(where + message + (field.empty() ? "" : " '" + field + "'"));
}

GameObject* LoadContext::ObjectAt(const std::string& path) const {
    auto it = objects.find(path);
    return it == objects.end() ? nullptr : it->second;
}

}  // namespace engine
