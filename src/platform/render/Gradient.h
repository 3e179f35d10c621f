// A colour gradient over 0..1 from colour keys and alpha keys, blended linearly between keys.
#pragma once

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

namespace engine {

struct GradientColorKey {
    glm::vec3 color;  // RGB
    float time;       // 0..1
};

struct GradientAlphaKey {
    float alpha;
    float time;  // 0..1
};

class Gradient {
public:
    // Opaque white.
    Gradient() = default;
    // Keys in any order; no colour keys means white, no alpha keys means opaque.
    Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);
    // Two colours from start to end, alpha included.
    static Gradient Between(const glm::vec4& start, const glm::vec4& end);

    // Held at the first key before it and the last key after it.
    glm::vec4 Evaluate(float time) const;

private:
    std::vector<GradientColorKey> colorKeys_;
    std::vector<GradientAlphaKey> alphaKeys_;
};

}  // namespace engine
