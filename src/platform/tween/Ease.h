// Easing curves: t in [0, 1] to eased progress.
#pragma once

#include <cstdint>

namespace engine {

enum class Ease : int32_t {
    Linear, InSine, OutSine, InOutSine, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic, InBack, OutBack, OutBounce
};

float Evaluate(Ease ease, float t);

}  // namespace engine
