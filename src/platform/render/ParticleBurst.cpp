// Particle motion: explicit Euler is plenty for a second of sparkle.
#include "platform/render/ParticleBurst.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/data/FieldList.h"

namespace engine {

// Play fills the particle list at the object's position, Update moves the particles and drops the
// expired ones, and the scene renderer reads what is left. A second Play overwrites a burst still
// in flight.
void ParticleBurst::Play() {
    if (count > kMaxParticles) {
        Debug::LogWarning(gameObject().Path() + ": ParticleBurst: " + std::to_string(count) + " particles asked, at most " +
                          std::to_string(kMaxParticles) + "; none are made");
        particles_.clear();
        return;
    }
    // A negative count is taken as 0 and leaves the list empty.
    particles_.resize(static_cast<size_t>(std::max(0, count)));
    const Vec3 origin = transform().position();
    for (size_t i = 0; i < particles_.size(); ++i) {
        Particle& p = particles_[i];
        // The angle is measured from +y: 0 flies straight up, and a spread of 90 fills the upper
        // half.
        const float a = glm::radians(Random::Range(-spread, spread));
        const float speed = Random::Range(minSpeed, maxSpeed);
        p.position = origin;
        p.velocity = Vec3(std::sin(a), std::cos(a), Random::Range(-0.3f, 0.3f)) * speed;
        // The fixed z of 1 keeps the vector from having zero length, which normalize could not
        // handle.
        p.spinAxis = glm::normalize(Vec3(Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f), 1.0f));
        p.spin = Random::Range(-360.0f, 360.0f);
        p.age = 0.0f;
        // Colours repeat in turn: with three, particles 0, 3 and 6 share the first.
        p.color = colors.empty() ? Color::White() : colors[i % colors.size()];
    }
}

void ParticleBurst::Update() {
    const float dt = Time::deltaTime();
    for (Particle& p : particles_) {
        p.age += dt;
        // Velocity changes first, so the move below already uses the new value.
        p.velocity.y -= gravity * dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(particles_, [&](const Particle& p) { return p.age >= lifetime; });
}

void ParticleBurst::Fields(FieldList<ParticleBurst>& f) {
    f("count", &ParticleBurst::count);
    f("minSpeed", &ParticleBurst::minSpeed);
    f("maxSpeed", &ParticleBurst::maxSpeed);
    f("lifetime", &ParticleBurst::lifetime);
    f("size", &ParticleBurst::size);
    f("gravity", &ParticleBurst::gravity);
    f("spread", &ParticleBurst::spread);
    f("colors", &ParticleBurst::colors);
}

}  // namespace engine
