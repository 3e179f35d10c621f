// Poses as data: local bone rotations relative to the rest pose, and the rules that pick one from
// an animator's bool parameters. Read from a JSON asset:
//   {"fadeSeconds": 0.15, "default": "Ready",
//    "rules": [{"when": "Spread", "pose": "Spread"}, ...],       first rule whose parameter is true wins
//    "poses": {"Ready": {"hipsOffset": [0, -0.02, 0],           m, added to the Hips' rest position
//                        "bones": {"LeftUpperArm": [10, 0, 72], ...}}}}   Euler degrees (z, x, y order)
// A bone's animated local rotation is rest * pose; bones a pose leaves out keep their rest rotation.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/HumanBone.h"
#include "platform/core/Math.h"
#include "platform/data/Fields.h"
#include "platform/storage/JsonFwd.h"

namespace engine {

struct AnimPose {
    std::string name;
    std::array<Quat, kHumanBoneCount> rotations;  // relative to the rest pose
    Vec3 hipsOffset{0.0f};                        // m, in the Hips' parent's frame
    AnimPose() { rotations.fill(Quat(1, 0, 0, 0)); }
};

class PoseLibrary {
public:
    // The asset below the assets folder, cached; none (with a warning) when missing or broken.
    static std::shared_ptr<const PoseLibrary> Load(const std::string& assetPath);
    // From JSON; bad members are left out with a warning naming `where`. None without any pose.
    static std::shared_ptr<const PoseLibrary> Parse(const Json& j, const std::string& where);

    float fadeSeconds() const { return fadeSeconds_; }
    int poseCount() const { return static_cast<int>(poses_.size()); }
    const AnimPose& pose(int index) const { return poses_[index]; }
    int Find(const std::string& name) const;  // -1 when absent

    // The pose the parameters ask for: the first rule whose parameter is true, else the default.
    int Choose(const std::function<bool(const std::string&)>& parameter) const;

private:
    struct Rule {
        std::string parameter;
        int pose;
    };
    float fadeSeconds_ = 0.15f;  // s
    int default_ = 0;
    std::vector<Rule> rules_;
    std::vector<AnimPose> poses_;
};
using PoseLibraryPtr = std::shared_ptr<const PoseLibrary>;

}  // namespace engine
