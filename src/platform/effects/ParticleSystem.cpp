/*
 * Emits particles and ages them in game time, drawing on a random generator of its own. Simulate
 * settles a pending start, moves the live particles and removes the dead, then emits what the rate
 * and the bursts owe for the step. The playing_ flag lasts until the final particles of a run have
 * died, while emitting_ ends with the emission itself.
 */
#include "platform/effects/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/effects/ParticleService.h"

namespace platform {
namespace {

constexpr vec3 kGravity{0.0f, -9.81f, 0.0f};
// A frame spanning more cycles than this fires only the last ones' bursts.
constexpr int kMaxBurstCyclesPerStep = 16;

vec2 Rotate(vec2 v, float degrees) {
    const float r = glm::radians(degrees);
    const float c = std::cos(r);
    const float s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

}  // namespace

uint32_t ParticleSystem::Generator::Next() {
    const uint64_t old = state;
    state = old * 6364136223846793005ULL + inc;
    const auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rot = static_cast<uint32_t>(old >> 59u);
    // The mask keeps the left shift in range: with rot 0 it shifts by 0, where a shift by 32 would
    // be undefined.
    return (xorshifted >> rot) | (xorshifted << ((-rot) & 31u));
}

float ParticleSystem::Generator::Value() {
    return static_cast<float>(Next()) / static_cast<float>(0xFFFFFFFFu);
}

float ParticleSystem::Generator::Range(MinMaxFloat r) {
    // A constant takes no draw, so turning one into a range shifts the later draws of this system.
    return r.min == r.max ? r.min : r.min + (r.max - r.min) * Value();
}

void ParticleSystem::Generator::Seed(uint64_t seed) {
    state = 0;
    // The increment has to be odd for the generator to reach its full period; seed 1 gives 3.
    inc = (seed << 1u) | 1u;
    Next();
    state += seed ^ 0x9E3779B97F4A7C15ULL;
    Next();
}

ParticleSystem::ParticleSystem() = default;

void ParticleSystem::OnEnable() {
    // A quick switch off and on between two phases leaves the system listed; adding it twice would
    // simulate it twice per frame.
    if (!listed_) gameObject().scene().Service<ParticleService>().Add(*this);
    // Decided at the first simulation, after a builder has set playOnAwake and the rest.
    playPending_ = true;
}

void ParticleSystem::OnDisable() {
    if (!playOnAwake) return;
    particles_.clear();
    playing_ = false;
    emitting_ = false;
}

void ParticleSystem::Play() {
    playPending_ = false;
    // A run that has finished emitting still counts as playing until its last particle dies, so
    // Play does nothing during that time.
    if (playing_) return;
    playing_ = true;
    emitting_ = true;
    playTime_ = 0.0;
    rateCarry_ = 0.0;
}

void ParticleSystem::Stop() {
    // Without this, a Stop before the first simulation would be undone by playOnAwake.
    playPending_ = false;
    playing_ = false;
    emitting_ = false;
}

void ParticleSystem::Clear() {
    particles_.clear();
}

void ParticleSystem::Emit(int count) {
    // Particles over the limit are dropped, not owed to a later step.
    for (int i = 0; i < count && particleCount() < maxParticles; ++i) EmitOne();
}

glm::mat4 ParticleSystem::particleToWorld() const {
    return simulationSpace == ParticleSimulationSpace::Local ? transform().localToWorldMatrix()
                                                             : glm::mat4(1.0f);
}

void ParticleSystem::EmitOne() {
    vec2 pos(0.0f);
    vec2 dir(0.0f, 1.0f);
    switch (shape) {
        case ParticleShape::Point:
            dir = Rotate({0.0f, 1.0f}, random_.Value() * 360.0f);
            break;
        case ParticleShape::Circle: {
            const vec2 out = Rotate({0.0f, 1.0f}, random_.Value() * 360.0f);
            // The square root spreads particles evenly over the area: a quarter of the draws fall
            // within half the radius, which holds a quarter of the disc.
            pos = out * (shapeRadius * std::sqrt(random_.Value()));
            dir = out;
            break;
        }
        case ParticleShape::Cone: {
            // Like a cone seen side on: the further out on the base, the wider the angle.
            const float across = random_.Value() * 2.0f - 1.0f;
            pos = {across * shapeRadius, 0.0f};
            // A positive angle turns up towards -x, so the sign is flipped to make the right side
            // lean right.
            dir = Rotate({0.0f, 1.0f}, -across * shapeAngle);
            break;
        }
    }
    Particle p;
    // The floor keeps the division by lifetime in Simulate away from zero.
    p.lifetime = std::max(random_.Range(startLifetime), 1e-4f);
    const float speed = random_.Range(startSpeed);
    p.startSize = random_.Range(startSize);
    p.rotation = random_.Range(startRotation);
    p.startColor = startColor;
    // In world space the pose is applied once, at birth, so later moves of the object leave the
    // particle alone. The object's scale affects the position but not the speed.
    if (simulationSpace == ParticleSimulationSpace::World) {
        const Transform& t = transform();
        p.position = t.TransformPoint(vec3(pos, 0.0f));
        p.velocity = t.rotation() * vec3(dir * speed, 0.0f);
        p.rotation += t.eulerZ();
    } else {
        p.position = vec3(pos, 0.0f);
        p.velocity = vec3(dir * speed, 0.0f);
    }
    p.size = p.startSize * (sizeOverLifetime ? sizeOverLifetime->Evaluate(0.0f) : 1.0f);
    p.color = p.startColor * (colorOverLifetime ? colorOverLifetimeStart : vec4(1.0f));
    particles_.push_back(p);
}

void ParticleSystem::RunBursts(double from, double to) {
    if (bursts.empty() || to <= from || duration <= 0.0f) return;
    const double cycle = duration;
    const auto first = static_cast<int64_t>(std::floor(from / cycle));
    const auto last = looping ? static_cast<int64_t>(std::floor(to / cycle)) : 0;
    for (int64_t k = std::max(first, last - kMaxBurstCyclesPerStep); k <= last; ++k) {
        for (const ParticleBurst& b : bursts) {
            // The step includes its start but not its end, so a burst on the border of two steps
            // fires once. With duration 5, a burst at 1 fires in the step from 5.9 to 6.1, as
            // cycle 1 puts it at 6. A burst time beyond the duration would land in the next cycle,
            // so it is ignored.
            const double at = double(k) * cycle + b.time;
            if (at >= from && at < to && b.time < duration) Emit(b.count);
        }
    }
}

void ParticleSystem::Simulate(float dt) {
    if (playPending_) {
        playPending_ = false;
        if (playOnAwake) Play();
    }
    // Comes after the pending start, so a system still begins playing while game time stands
    // still.
    if (dt <= 0.0f) return;
    if (!particles_.empty()) {
        vec3 g = kGravity * gravityModifier;
        if (simulationSpace == ParticleSimulationSpace::Local && g != vec3(0.0f)) {
            // Turned into the object's axes, so that particles fall down in the world even when
            // the object is rotated.
            g = glm::inverse(transform().rotation()) * g;
        }
        for (Particle& p : particles_) {
            p.age += dt;
            p.velocity += g * dt;
            p.position += p.velocity * dt;
            const float life = std::min(p.age / p.lifetime, 1.0f);
            p.size = p.startSize * (sizeOverLifetime ? sizeOverLifetime->Evaluate(life) : 1.0f);
            if (colorOverLifetime) {
                p.color =
                    p.startColor * glm::mix(colorOverLifetimeStart, colorOverLifetimeEnd, life);
            }
        }
        // Dead particles go before emission, which frees their room under maxParticles for this
        // step.
        std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    }
    if (emitting_) {
        const double from = playTime_;
        double to = from + dt;
        // Cuts the last step at the end of the cycle: from 4.9 with a step of 0.3 and duration 5,
        // just 0.1 seconds emit.
        if (!looping) to = std::min(to, double(duration));
        rateCarry_ += std::max(rateOverTime, 0.0f) * (to - from);
        // Whole particles are emitted and the fraction is carried over. At rate 10 and steps of
        // 0.016 each step adds 0.16, so the seventh reaches 1.12, emits one and keeps 0.12.
        const auto due = static_cast<int>(std::floor(rateCarry_));
        rateCarry_ -= due;
        Emit(due);
        RunBursts(from, to);
        playTime_ = from + dt;
        if (!looping && playTime_ >= duration) emitting_ = false;
    }
    if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

}  // namespace platform
