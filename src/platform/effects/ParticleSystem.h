#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/AnimationCurve.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform {

/// One live particle, in the system's simulation space (see ParticleSystem::particleToWorld).
struct Particle {
    vec3 position{0.0f};
    vec3 velocity{0.0f};    // units per second
    float rotation = 0.0f;  // degrees about z
    float size = 1.0f;      // world units across, after size over lifetime
    vec4 color{1.0f};       // after colour over lifetime
    float startSize = 1.0f;
    vec4 startColor{1.0f};
    float age = 0.0f;  // game seconds
    float lifetime = 1.0f;
};

/// A designer value: a constant, or a uniform draw between two constants per particle.
struct MinMaxFloat {
    float min = 0.0f;
    float max = 0.0f;
    MinMaxFloat() = default;
    MinMaxFloat(float constant)
        : min(constant), max(constant) {}  // NOLINT: a constant reads as one
    MinMaxFloat(float a, float b) : min(a), max(b) {}
};

struct ParticleBurst {
    float time = 0.0f;  // seconds into each cycle of `duration`
    int count = 0;
};

/// Where particles are born and which way they start, in the system's local xy plane.
enum class ParticleShape {
    Point,   // at the origin, in any direction
    Circle,  // anywhere inside `shapeRadius`, away from the centre
    Cone,    // across a base of `shapeRadius` either side, up (+y) spread by `shapeAngle`
};

enum class ParticleSimulationSpace {
    Local,  // particles move with the object
    World,  // particles stay where they were born
};

/// Emits and simulates particles in game time; the renderer draws them as sprites
/// (`spriteKey`, additive when `additive`). The scene's ParticleService simulates every
/// switched-on system in the Particles phase (after LateUpdate).
///
/// With playOnAwake it starts when its object is switched on, and a switch-off clears it, so a
/// pooled effect plays afresh each time it comes back. Without playOnAwake a switched-off
/// system keeps its particles, frozen, until switched on again. Particles draw from the
/// system's own generator, so effects never shift the game's random sequence.
class ParticleSystem : public Component {
  public:
    ParticleSystem();

    // Main.
    /// Seconds of one emission cycle.
    float duration = 5.0f;
    bool looping = true;
    bool playOnAwake = true;
    /// Seconds a particle lives.
    MinMaxFloat startLifetime = 5.0f;
    /// Units per second along the shape's direction.
    MinMaxFloat startSpeed = 5.0f;
    MinMaxFloat startSize = 1.0f;
    /// Degrees about z.
    MinMaxFloat startRotation = 0.0f;
    vec4 startColor{1.0f};
    /// Multiplies a downward 9.81 units per second squared.
    float gravityModifier = 0.0f;
    ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
    int maxParticles = 1000;

    // Emission.
    /// Particles per second while emitting.
    float rateOverTime = 10.0f;
    std::vector<ParticleBurst> bursts;

    // Shape.
    ParticleShape shape = ParticleShape::Cone;
    float shapeRadius = 1.0f;
    /// Half the cone's opening, in degrees.
    float shapeAngle = 25.0f;

    // Over lifetime: both multiply the start values; the curves' time runs 0 to 1 over a life.
    bool colorOverLifetime = false;
    vec4 colorOverLifetimeStart{1.0f};
    vec4 colorOverLifetimeEnd{1.0f};
    std::optional<AnimationCurve> sizeOverLifetime;

    // Drawing (read by the renderer).
    /// A key in the renderer's sprite table; empty draws its default soft dot.
    std::string spriteKey;
    bool additive = true;
    /// Draw order among sprites, as on a sprite renderer.
    std::string sortingLayer = "Default";
    int sortingOrder = 0;

    /// Starts emitting from the beginning of a cycle; nothing when already playing.
    void Play();
    /// Stops emitting; live particles finish their lives.
    void Stop();
    /// Removes every live particle (emission goes on if playing).
    void Clear();
    /// Emits `count` particles now, playing or not.
    void Emit(int count);

    /// From Play until Stop, or until a non-looping system's cycle is over and its last
    /// particle has died.
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    /// Emitting, or particles still alive.
    bool isAlive() const { return emitting_ || !particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    /// Seconds since Play (cycles included).
    float time() const { return static_cast<float>(playTime_); }
    /// Maps particle positions to the world: the object's transform in local space, identity
    /// in world space.
    glm::mat4 particleToWorld() const;

    /// Advances `dt` game seconds. The ParticleService calls it; tests may too.
    void Simulate(float dt);

    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class ParticleService;

    struct Generator {
        uint64_t state = 0x853c49e6748fea9bULL;
        uint64_t inc = 0xda3e39cb94b95bdbULL;
        uint32_t Next();
        float Value();  // [0, 1]
        float Range(MinMaxFloat r);
        void Seed(uint64_t seed);
    };

    void EmitOne();
    void RunBursts(double from, double to);

    std::vector<Particle> particles_;
    Generator random_;
    double playTime_ = 0.0;
    double rateCarry_ = 0.0;  // fractional particles owed by the rate
    bool playing_ = false;
    bool emitting_ = false;
    bool playPending_ = false;
    bool listed_ = false;  // held by a ParticleService
    bool seeded_ = false;
};

}  // namespace platform
