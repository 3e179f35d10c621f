// What a loader knows while it reads one file: where it is (for messages) and what to resolve later.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {

class GameObject;

struct LoadContext {
    std::string file;        // "scenes/B_Game.json"
    std::string objectPath;  // "/Canvas/Hud/PlayNo1"
    std::string component;   // "Image"
    bool strict = true;      // scene data warns on unknown members; saved records ignore them quietly
    bool editor = false;     // authoring loads (a rewrite) also read editor-only fields
    bool loadAssetsNow = false;  // assets that load at their first use are loaded (and checked) at once
    std::map<std::string, GameObject*> objects;  // every object of the file by its path
    std::vector<std::function<void()>> fixups;   // references, resolved once the whole file is built
    std::map<const GameObject*, std::string> templates;  // the objects that name a template, with its path
    std::vector<std::string> instancing;  // the templates whose instances are being built, outermost first
    int warnings = 0;

    // "B_Game.json: /Canvas/Hud/PlayNo1: Image: unknown field 'm_Colr'"
    void Warn(const std::string& field, const std::string& message);
    GameObject* ObjectAt(const std::string& path) const;
};

}  // namespace engine
