// Rewrites a scene or template file in its authored form: what it sets and nothing else (no
// runtime state, no defaults), enums by name, floats in their shortest exact form, readable text.
#pragma once

#include <optional>
#include <string>

#include "platform/storage/JsonFwd.h"

namespace engine {

class GameObject;

struct DataRewrite {
    // The new text of the file at an asset path ("templates/wall_tile.json"), or none with
    // `why` set: when the file does not build without a warning, or when the new text would not
    // build to exactly the same objects and field values (nothing a file sets is ever lost).
    static std::optional<std::string> Rewrite(const std::string& assetPath, std::string& why);
    // The same for a file's JSON held in memory (an editor's stage before it is saved); `assetPath`
    // names it in messages and tells a scene from a template.
    static std::optional<std::string> RewriteJson(const Json& source, const std::string& assetPath, std::string& why);

    // Whether two versions of a file's JSON build to the same objects, both without a warning.
    static bool SameBuild(const Json& a, const Json& b, const std::string& assetPath);

    // Everything a built object tree holds: names, tags, layers, local placements (rotations as
    // quaternions) and every field of every component. Two builds are the same when these match.
    static Json Fingerprint(const GameObject& root);
};

}  // namespace engine
