// Gradient key sorting and evaluation.
#include "platform/render/Gradient.h"

#include <algorithm>
#include <utility>

namespace engine {
namespace {

// Turns separate colour and alpha key lists into one RGBA value for a given time. The constructor
// sorts both lists by time, and Evaluate runs Sample once on each, with a member pointer choosing
// the field to blend. Sample relies on that order: it stops at the first key not earlier than the
// time and blends from the key before it.
template <typename Key, typename Value>
Value Sample(const std::vector<Key>& keys, float time, Value Key::*value, Value fallback) {
    if (keys.empty()) return fallback;
    if (time <= keys.front().time) return keys.front().*value;
    for (size_t i = 1; i < keys.size(); ++i) {
        const Key& next = keys[i];
        if (time > next.time) continue;
        const Key& previous = keys[i - 1];
        const float span = next.time - previous.time;
        // Keys at 0.2 and 0.6 sampled at 0.3 give t = 0.1 / 0.4 = 0.25.
        const float t = span > 0.0f ? (time - previous.time) / span : 1.0f;
        return previous.*value + (next.*value - previous.*value) * t;
    }
    return keys.back().*value;
}

}  // namespace

Gradient::Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys)
    : colorKeys_(std::move(colorKeys)), alphaKeys_(std::move(alphaKeys)) {
    auto byTime = [](const auto& a, const auto& b) { return a.time < b.time; };
    // Stable, so keys sharing a time keep their given order, which sets the direction of the hard
    // step they make.
    std::stable_sort(colorKeys_.begin(), colorKeys_.end(), byTime);
    std::stable_sort(alphaKeys_.begin(), alphaKeys_.end(), byTime);
}

Gradient Gradient::Between(const glm::vec4& start, const glm::vec4& end) {
    return Gradient({{glm::vec3(start), 0.0f}, {glm::vec3(end), 1.0f}}, {{start.a, 0.0f}, {end.a, 1.0f}});
}

glm::vec4 Gradient::Evaluate(float time) const {
    const glm::vec3 rgb = Sample(colorKeys_, time, &GradientColorKey::color, glm::vec3(1.0f));
    const float alpha = Sample(alphaKeys_, time, &GradientAlphaKey::alpha, 1.0f);
    return {rgb, alpha};
}

}  // namespace engine
