// Reading pose assets and choosing a pose.
#include "platform/anim/PoseLibrary.h"

#include <map>

#include "platform/core/Log.h"
#include "platform/data/Assets.h"
#include "platform/data/Codec.h"

namespace engine {
namespace {

// Turns a JSON pose asset into a read-only PoseLibrary and picks poses from it. Load checks its
// cache, reads the file and hands the JSON to Parse, which has ReadPose build each pose. Poses are
// read before the default and the rules, because those name poses and are stored as indices into
// the finished list. A bad member costs a warning and its own content, while a root that is no
// object, or a library without poses, gives null. Choose later returns one of the stored indices.
bool ReadVec3(const Json& j, Vec3& out) {
    if (!j.is_array() || j.size() != 3) return false;
    for (int i = 0; i < 3; ++i) {
        if (!detail::IsFloat(j[i])) return false;
        out[i] = j[i].get<float>();
    }
    return true;
}

// Returns a named pose even for malformed input, so the name stays valid for rules and the
// default; what could not be read stays at the rest pose.
AnimPose ReadPose(const std::string& name, const Json& j, const std::string& where) {
    AnimPose pose;
    pose.name = name;
    const std::string at = where + ": pose '" + name + "'";
    if (!j.is_object()) {
        Debug::LogWarning(at + ": not an object; it is the rest pose");
        return pose;
    }
    for (auto it = j.begin(); it != j.end(); ++it)
        if (it.key() != "bones" && it.key() != "hipsOffset") Debug::LogWarning(at + ": unknown member '" + it.key() + "'");
    if (auto off = j.find("hipsOffset"); off != j.end() && !ReadVec3(*off, pose.hipsOffset))
        Debug::LogWarning(at + ": hipsOffset is not three numbers");
    auto bones = j.find("bones");
    if (bones == j.end()) return pose;
    if (!bones->is_object()) {
        Debug::LogWarning(at + ": bones is not an object");
        return pose;
    }
    for (auto it = bones->begin(); it != bones->end(); ++it) {
        const auto bone = HumanBoneFromName(it.key());
        Vec3 euler;
        // A rejected entry leaves the identity set by AnimPose's constructor, so that bone keeps
        // its rest rotation.
        if (!bone) Debug::LogWarning(at + ": no bone '" + it.key() + "'");
        else if (!ReadVec3(it.value(), euler)) Debug::LogWarning(at + ": bone '" + it.key() + "' is not three angles");
        else pose.rotations[static_cast<int>(*bone)] = QuatFromEuler(euler);
    }
    return pose;
}

}  // namespace

std::shared_ptr<const PoseLibrary> PoseLibrary::Parse(const Json& j, const std::string& where) {
    if (!j.is_object()) {
        Debug::LogWarning(where + ": not a JSON object; no poses");
        return nullptr;
    }
    for (auto it = j.begin(); it != j.end(); ++it)
        if (it.key() != "fadeSeconds" && it.key() != "default" && it.key() != "rules" && it.key() != "poses")
            Debug::LogWarning(where + ": unknown member '" + it.key() + "'");
    auto lib = std::make_shared<PoseLibrary>();
    if (auto poses = j.find("poses"); poses != j.end() && poses->is_object())
        for (auto it = poses->begin(); it != poses->end(); ++it) lib->poses_.push_back(ReadPose(it.key(), it.value(), where));
    // Refusing an empty list here is what makes the initial default_ of 0 a valid index in any
    // library returned.
    if (lib->poses_.empty()) {
        Debug::LogWarning(where + ": no poses");
        return nullptr;
    }
    if (auto fade = j.find("fadeSeconds"); fade != j.end()) {
        // Zero is accepted; a negative or non-numeric value keeps the built-in 0.15 s.
        if (detail::IsFloat(*fade) && fade->get<float>() >= 0.0f) lib->fadeSeconds_ = fade->get<float>();
        else Debug::LogWarning(where + ": fadeSeconds is not a number of seconds");
    }
    if (auto def = j.find("default"); def != j.end()) {
        // A default that is not a string takes the same path as an unknown name: -1, a warning,
        // and default_ stays 0.
        const int index = def->is_string() ? lib->Find(def->get<std::string>()) : -1;
        if (index < 0) Debug::LogWarning(where + ": the default is not one of the poses; the first pose is");
        else lib->default_ = index;
    }
    if (auto rules = j.find("rules"); rules != j.end() && rules->is_array())
        for (auto& r : *rules) {
            // The order of the tests matters: r is const, so indexing cannot add a missing key,
            // and contains must come before each lookup.
            const bool wellFormed = r.is_object() && r.contains("when") && r["when"].is_string() && r.contains("pose") &&
                                    r["pose"].is_string();
            const int index = wellFormed ? lib->Find(r["pose"].get<std::string>()) : -1;
            // Dropping the rule keeps a -1 out of rules_, whose indices Choose returns unchecked.
            if (index < 0) Debug::LogWarning(where + ": a rule is not {\"when\": parameter, \"pose\": one of the poses}; left out");
            else lib->rules_.push_back({r["when"].get<std::string>(), index});
        }
    return lib;
}

std::shared_ptr<const PoseLibrary> PoseLibrary::Load(const std::string& assetPath) {
    static std::map<std::string, std::shared_ptr<const PoseLibrary>> cache;
    // The root is part of the key, so the same relative path under another assets root is loaded
    // separately.
    const std::string key = Assets::Root() + "/" + assetPath;
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    bool missing = false;
    const std::optional<Json> j = Assets::ReadJson(assetPath, &missing);
    if (missing) Debug::LogWarning(assetPath + ": no such pose asset");
    auto lib = j ? Parse(*j, assetPath) : nullptr;
    // Failures are not cached, so a later call tries the file again and can warn again. A library
    // that loaded is kept until the program ends, and later edits to its file are not picked up.
    if (lib) cache[key] = lib;
    return lib;
}

int PoseLibrary::Find(const std::string& name) const {
    for (size_t i = 0; i < poses_.size(); ++i)
        if (poses_[i].name == name) return static_cast<int>(i);
    return -1;
}

int PoseLibrary::Choose(const std::function<bool(const std::string&)>& parameter) const {
    // The rules' order in the asset is their priority: if the first and third parameters are both
    // true, the first rule's pose is returned and the third is not asked.
    for (auto& r : rules_)
        if (parameter(r.parameter)) return r.pose;
    return default_;
}

}  // namespace engine
