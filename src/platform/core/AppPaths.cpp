// The persistent data path storage.
#include "platform/core/AppPaths.h"

namespace engine {
namespace {
std::string& Stored() {
    static std::string path = ".";
    return path;
}
}  // namespace
const std::string& AppPaths::persistentDataPath() { return Stored(); }
void AppPaths::SetPersistentDataPath(std::string path) { Stored() = std::move(path); }
}  // namespace engine
