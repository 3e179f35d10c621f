// One draw call of a pass: a run of mesh instances or of colour-geometry indices sharing state.
#pragma once

#include "platform/render/Mesh.h"

#include <cstdint>
#include <vector>

namespace engine {

struct DrawCommand {
    const Mesh* mesh = nullptr;  // null: colour geometry
    GLuint texture = 0;          // 0: untextured
    bool unlit = false;
    bool mirrored = false;    // model matrix flips winding
    std::uint32_t first = 0;  // first instance, or first index
    std::uint32_t count = 0;  // instances, or indices

    bool SharesStateWith(const DrawCommand& o) const {
        return mesh == o.mesh && texture == o.texture && unlit == o.unlit && mirrored == o.mirrored;
    }
};

// Appends a command, merging it into the last one when it shares state and follows on directly.
inline void AppendCommand(std::vector<DrawCommand>& commands, const DrawCommand& command) {
    if (!commands.empty()) {
        DrawCommand& last = commands.back();
        if (last.SharesStateWith(command) && last.first + last.count == command.first) {
            last.count += command.count;
            return;
        }
    }
    commands.push_back(command);
}

}  // namespace engine
