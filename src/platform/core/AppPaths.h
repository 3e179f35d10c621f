// Where the running application keeps its persistent data; set once at start-up.
#pragma once

#include <string>

namespace engine {

struct AppPaths {
    static const std::string& persistentDataPath();  // without a trailing slash
    static void SetPersistentDataPath(std::string path);
};

}  // namespace engine
