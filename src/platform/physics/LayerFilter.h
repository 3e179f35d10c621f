// The 32x32 layer collision matrix, applied by the broadphase when it makes a pair.
#pragma once

#include <array>
#include <cstdint>

#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>

namespace engine {

class LayerFilter : public btOverlapFilterCallback {
public:
    static constexpr int kLayers = 32;

    LayerFilter();

    void Set(int a, int b, bool collide);
    bool Collide(int a, int b) const { return (rows_[a] >> b) & 1u; }

    // Also keeps static bodies from pairing with each other.
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;

private:
    std::array<uint32_t, kLayers> rows_;  // bit b of row a: layers a and b collide
};

}  // namespace engine
