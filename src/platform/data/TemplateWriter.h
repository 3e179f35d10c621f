// Writes a built object tree back as template data, in the format the scene loader reads.
#pragma once

#include <map>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/data/Codec.h"

namespace engine {

struct TemplateWriter {
    // The objects of a tree that came from a template, each with the template's path and the
    // template built alone: such an object is written as the template's name and what differs.
    struct Base {
        std::string path;            // "templates/stage/block"
        const GameObject* built = nullptr;
    };
    using Bases = std::map<const GameObject*, Base>;

    // The object with its local placement, its registered components' declared fields and its
    // children. References point at paths from the tree's top-level object; keep it at the top of
    // its scene so that they do.
    // Components hold their serialised fields that differ from the defaults, enums by name.
    static Json Object(const GameObject& object, const Bases& bases = {});
    // The same as the text of a file.
    static std::string Text(const GameObject& object);
};

}  // namespace engine
