// Builds scenes ("scenes/<name>.json") and template instances from their JSON description.
//
// An object: {"name", "tag", "layer", "active", "position", "rotation" (Euler degrees), "scale",
//             "components": [{"type": "CBlockMove", "enabled": true, "m_MoveSpeed": 2.0}], "children": [...]}
// A scene file: {"objects": [ ...top-level objects... ]}. A template file: one object.
// References to objects of the same file are paths from a top-level object: "/Canvas/Hud/PlayNo1".
#pragma once

#include <string>
#include <vector>

#include "platform/core/Scene.h"
#include "platform/data/AssetPtrs.h"
#include "platform/data/LoadContext.h"
#include "platform/storage/JsonFwd.h"

namespace engine {

struct SceneLoader {
    // Fills a new scene from scenes/<scene.name>.json; false when there is no such file.
    static bool BuildScene(Scene& scene);

    // A live instance of a template: under parent (keeping the template's local placement) or at the
    // top of the active scene. Its root is named after the template's root with "(Clone)" added.
    static GameObject* Instantiate(const Template& source, Transform* parent = nullptr);

    // Builds the objects of a file's JSON into `scene` (a scene file when ctx.file is under scenes/,
    // else a template) and answers its top-level objects; warnings are counted in ctx.
    static std::vector<GameObject*> BuildFile(Scene& scene, const Json& file, LoadContext& ctx);

    // Builds a file into a scratch scene of its own, loading every asset it names, and answers the
    // number of data warnings (for checks).
    static int Validate(const std::string& assetPath);
};

}  // namespace engine
