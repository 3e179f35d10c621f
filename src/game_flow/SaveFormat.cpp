// The format history of the save file, and lifting a file through it.
#include "game_flow/SaveFormat.h"

#include <string>
#include <vector>

#include "platform/core/Log.h"

namespace SaveFormat {

std::span<const Step> Steps() {
    // Format 1 is the only one so far; a change of the format adds its step here.
    static const std::vector<Step> steps{};
    return steps;
}

void Migrate(engine::Json& file, std::span<const Step> steps) {
    const int newest = 1 + static_cast<int>(steps.size());
    int format = 1;
    if (const auto it = file.find(kVersionKey); it != file.end()) {
        if (!it->is_number_integer() || it->get<int64_t>() < 1 || it->get<int64_t>() > newest) {
            engine::Debug::Log("The save file's format " + engine::DumpJson(*it) + " is not one this game reads (1 to " +
                               std::to_string(newest) + "); its members are read as they are.");
            return;
        }
        format = it->get<int>();
    }
    if (format == newest) return;
    engine::Debug::Log("The save file is lifted from format " + std::to_string(format) + " to " + std::to_string(newest) + ".");
    for (; format < newest; ++format) steps[static_cast<size_t>(format - 1)](file);
    file[kVersionKey] = newest;
}

}  // namespace SaveFormat
