// A burst of small coloured cubes: each flies off with its own velocity under gravity, spins and
// fades out over its lifetime. It fires when it is enabled (and again on each Play).
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/data/Fields.h"

namespace engine {

class ParticleBurst : public Behaviour {
public:
    int32_t count = 40;
    static constexpr int32_t kMaxParticles = 10000;  // a burst asking for more makes none
    float minSpeed = 3.0f, maxSpeed = 8.0f;          // world units per second
    float lifetime = 1.2f;                           // seconds
    float size = 0.25f;                              // world units
    float gravity = 9.81f;                           // downwards, world units per second squared
    float spread = 180.0f;                           // degrees around +y the directions fill
    std::vector<Color> colors{{1, 0.85f, 0.2f, 1}, {1, 0.4f, 0.4f, 1}, {0.4f, 0.8f, 1, 1}};

    struct Particle {
        Vec3 position, velocity, spinAxis;
        float age = 0.0f, spin = 0.0f;  // seconds, degrees per second
        Color color;
    };
    const std::vector<Particle>& particles() const { return particles_; }
    bool playing() const { return !particles_.empty(); }

    void Play();
    void OnEnable() override { Play(); }
    void Update() override;

    static void Fields(FieldList<ParticleBurst>& f);

private:
    std::vector<Particle> particles_;  // reused from burst to burst
};

}  // namespace engine
