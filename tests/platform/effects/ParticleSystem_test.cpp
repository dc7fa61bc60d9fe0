/*
 * Exercises particle emission, ageing, shapes, changes over lifetime, simulation space and drawing
 * by stepping the fixture's clock and reading the particles back. A playing system emits by rate
 * and by timed bursts, while Emit adds particles directly, whether or not it plays. Emitting,
 * playing and being alive are separate states, since emission can end while older particles still
 * run down. Settings are made between AddComponent and the first step or Emit, so that the first
 * particles are born with them. The scene's ParticleService reports the total count and the live
 * systems.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/effects/ParticleService.h"
#include "platform/effects/ParticleSystem.h"
#include "support/SceneFixture.h"

using namespace platform;
using soul::test::SceneFixture;

namespace {

// Builds a one-shot emitter: with a zero rate the burst at time 0 is the only source, and without
// looping it fires once. It starts playing by itself on the first frame, so a caller can still
// change settings before that. The reference points into the fixture's scene and must not outlive
// it.
ParticleSystem& MakeBurst(SceneFixture& fx, int count, float lifetime) {
    GameObject& obj = fx.Create("sparks");
    ParticleSystem& ps = obj.AddComponent<ParticleSystem>();
    ps.rateOverTime = 0.0f;
    ps.bursts = {{0.0f, count}};
    ps.startLifetime = lifetime;
    ps.looping = false;
    ps.duration = 1.0f;
    return ps;
}

int LiveInScene(SceneFixture& fx) {
    return fx.scene().Service<ParticleService>().liveParticleCount();
}

}  // namespace

TEST(ParticleSystem, BurstOfThirtyAllDieAfterTheirLifetime) {
    SceneFixture fx;
    ParticleSystem& ps = MakeBurst(fx, 30, 1.0f);
    fx.Frames(1);
    EXPECT_EQ(ps.particleCount(), 30);
    EXPECT_EQ(LiveInScene(fx), 30);
    EXPECT_TRUE(ps.isPlaying());
    fx.Step(0.9f);
    EXPECT_EQ(ps.particleCount(), 30) << "a non-looping burst fires once";
    // The age now passes the 1 s lifetime. With emission over and no particle left, the system
    // stops playing without a call to Stop.
    fx.Step(0.2f);
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_FALSE(ps.isAlive());
    EXPECT_FALSE(ps.isPlaying());
    EXPECT_EQ(LiveInScene(fx), 0);
}

TEST(ParticleSystem, StopEndsEmissionAndLetsLiveParticlesFinish) {
    SceneFixture fx;
    GameObject& obj = fx.Create("trail");
    ParticleSystem& ps = obj.AddComponent<ParticleSystem>();
    ps.rateOverTime = 60.0f;
    ps.startLifetime = 0.5f;
    fx.Step(1.0f);
    const int live = ps.particleCount();
    // In the steady state 60 births per second times a 0.5 s lifetime leave 30 alive; the margin
    // of 2 covers births and deaths at the frame edges.
    EXPECT_NEAR(live, 30, 2);

    ps.Stop();
    // Stop ends playing at once even with particles alive. A non-looping system that merely runs
    // out of emission goes on playing until its last particle dies.
    EXPECT_FALSE(ps.isPlaying());
    EXPECT_TRUE(ps.isAlive());
    fx.Step(0.25f);
    EXPECT_GT(ps.particleCount(), 0);
    EXPECT_LT(ps.particleCount(), live);
    // Together with the 0.25 s before, this is 0.55 s since Stop, longer than even the last-born
    // particle can live.
    fx.Step(0.3f);
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_FALSE(ps.isAlive());

    ps.Play();
    fx.Step(0.5f);
    EXPECT_GT(ps.particleCount(), 20) << "Play after Stop emits again";
}

TEST(ParticleSystem, RateBurstsAndLoopingCycles) {
    SceneFixture fx;
    GameObject& obj = fx.Create("fountain");
    ParticleSystem& rate = obj.AddComponent<ParticleSystem>();
    rate.rateOverTime = 20.0f;
    // A lifetime far longer than the test means that nothing dies, so the counts below are totals
    // of what was emitted.
    rate.startLifetime = 100.0f;
    GameObject& other = fx.Create("pulse");
    ParticleSystem& pulse = other.AddComponent<ParticleSystem>();
    pulse.rateOverTime = 0.0f;
    pulse.duration = 0.5f;
    pulse.bursts = {{0.0f, 5}, {0.25f, 1}};
    pulse.startLifetime = 100.0f;
    GameObject& third = fx.Create("once");
    ParticleSystem& once = third.AddComponent<ParticleSystem>();
    once.rateOverTime = 10.0f;
    once.looping = false;
    once.duration = 1.0f;
    once.startLifetime = 100.0f;

    fx.Step(1.9f);
    EXPECT_NEAR(rate.particleCount(), 38, 1);
    // Cycles start at 0, 0.5, 1.0 and 1.5 s, and the last late burst falls at 1.75 s, before the
    // 1.9 s mark: four full cycles of 5 + 1 particles.
    EXPECT_EQ(pulse.particleCount(), 4 * 6) << "every cycle repeats its bursts";
    // Emission ends after its 1 s duration, so 10 per second gives about 10, not 19.
    EXPECT_NEAR(once.particleCount(), 10, 1);
    EXPECT_FALSE(once.isEmitting());
    EXPECT_TRUE(once.isPlaying()) << "playing until its last particle dies";
}

TEST(ParticleSystem, EmitClearAndTheCap) {
    SceneFixture fx;
    GameObject& obj = fx.Create("puff");
    ParticleSystem& ps = obj.AddComponent<ParticleSystem>();
    ps.playOnAwake = false;
    ps.maxParticles = 20;
    ps.startLifetime = 1.0f;
    fx.Frames(2);
    EXPECT_FALSE(ps.isPlaying());
    EXPECT_EQ(ps.particleCount(), 0);

    ps.Emit(50);
    // A request beyond maxParticles is cut to the room left: 50 asked, 20 made.
    EXPECT_EQ(ps.particleCount(), 20);
    fx.Step(0.5f);
    EXPECT_EQ(ps.particleCount(), 20) << "emitted particles live without playing";
    ps.Clear();
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_FALSE(ps.isAlive());
}

TEST(ParticleSystem, ShapesPlaceAndAimParticles) {
    struct Case {
        ParticleShape shape;
        const char* name;
    };
    for (const Case& c :
         {Case{ParticleShape::Point, "point"}, Case{ParticleShape::Circle, "circle"},
          Case{ParticleShape::Cone, "cone"}}) {
        SCOPED_TRACE(c.name);
        SceneFixture fx;
        GameObject& obj = fx.Create("emitter");
        ParticleSystem& ps = obj.AddComponent<ParticleSystem>();
        ps.playOnAwake = false;
        ps.shape = c.shape;
        ps.shapeRadius = 2.0f;
        ps.shapeAngle = 30.0f;
        ps.startSpeed = 3.0f;
        ps.Emit(300);
        float minAngle = 180.0f;
        float maxAngle = -180.0f;
        float maxReach = 0.0f;
        for (const Particle& p : ps.particles()) {
            EXPECT_NEAR(glm::length(p.velocity), 3.0f, 1e-3f);
            // Signed angle away from straight up, which is direction 90: a particle heading right
            // (0) gives -90 and one heading left (180) gives 90.
            const float fromUp = DeltaAngle(90.0f, DirectionAngle(vec2(p.velocity)));
            minAngle = std::min(minAngle, fromUp);
            maxAngle = std::max(maxAngle, fromUp);
            maxReach = std::max(maxReach, glm::length(p.position));
            // Close to the centre a position has no usable direction, so the outward check skips
            // those particles.
            if (c.shape == ParticleShape::Circle && glm::length(p.position) > 1e-3f) {
                EXPECT_GT(glm::dot(vec2(p.position), vec2(p.velocity)), 0.0f) << "outward";
            }
            if (c.shape == ParticleShape::Cone) {
                EXPECT_FLOAT_EQ(p.position.y, 0.0f);
                // Further out on the base, further from straight up, the same way round.
                EXPECT_NEAR(fromUp, -p.position.x / 2.0f * 30.0f, 1e-2f);
            }
        }
        switch (c.shape) {
            case ParticleShape::Point:
                EXPECT_FLOAT_EQ(maxReach, 0.0f);
                // With 300 particles, extremes beyond 150 on both sides show directions spread all
                // the way round and not just over a sector.
                EXPECT_LT(minAngle, -150.0f);
                EXPECT_GT(maxAngle, 150.0f);
                break;
            case ParticleShape::Circle:
                EXPECT_LE(maxReach, 2.0f + 1e-4f);
                // Some particle must land in the outer part of the disc, which shows that
                // shapeRadius is really used.
                EXPECT_GT(maxReach, 1.5f);
                break;
            case ParticleShape::Cone:
                EXPECT_LE(maxReach, 2.0f + 1e-4f);
                EXPECT_GE(minAngle, -30.0f - 1e-3f);
                EXPECT_LE(maxAngle, 30.0f + 1e-3f);
                // The lean must come close to both limits as well as stay inside them; a cone that
                // always fired straight up would pass the two checks above.
                EXPECT_LT(minAngle, -25.0f);
                EXPECT_GT(maxAngle, 25.0f);
                break;
        }
    }
}

TEST(ParticleSystem, StartValuesAndOverLifetimeModules) {
    SceneFixture fx;
    GameObject& obj = fx.Create("glow");
    ParticleSystem& ps = obj.AddComponent<ParticleSystem>();
    ps.playOnAwake = false;
    // A pair gives a range from which each particle draws its own value, whereas a single number
    // is the same for all of them.
    ps.startLifetime = {1.0f, 3.0f};
    ps.startSize = 2.0f;
    ps.startRotation = {-45.0f, 45.0f};
    ps.startSpeed = 0.0f;
    ps.startColor = vec4(1.0f, 0.5f, 0.0f, 0.8f);
    ps.colorOverLifetime = true;
    ps.colorOverLifetimeEnd = vec4(1.0f, 1.0f, 1.0f, 0.0f);
    ps.sizeOverLifetime = AnimationCurve::Linear(0, 1, 1, 0);
    ps.Emit(100);
    float shortest = 10.0f;
    float longest = 0.0f;
    for (const Particle& p : ps.particles()) {
        shortest = std::min(shortest, p.lifetime);
        longest = std::max(longest, p.lifetime);
        EXPECT_GE(p.rotation, -45.0f);
        EXPECT_LE(p.rotation, 45.0f);
        EXPECT_EQ(p.color, ps.startColor);
    }
    EXPECT_GE(shortest, 1.0f);
    EXPECT_LE(longest, 3.0f);
    EXPECT_LT(longest - shortest, 2.0f);
    EXPECT_GT(longest - shortest, 1.5f) << "lifetimes spread over the range";

    fx.setFrameTime(0.1f);
    // Half a second is less than the shortest possible lifetime of 1 s, so all 100 particles are
    // still there to be checked.
    fx.Step(0.5f);
    for (const Particle& p : ps.particles()) {
        const float life = p.age / p.lifetime;
        // For a lifetime of 2 s, age 0.5 gives life 0.25, so the size is 2 * 0.75 = 1.5 and the
        // alpha below is 0.8 * 0.75 = 0.6.
        EXPECT_NEAR(p.size, 2.0f * (1.0f - life), 1e-3f);
        EXPECT_NEAR(p.color.a, 0.8f * (1.0f - life), 1e-3f);
        // Green stays at 0.5 because the colour over lifetime multiplies the start colour;
        // blending from the start colour to the end colour would raise it towards 1.
        EXPECT_FLOAT_EQ(p.color.g, 0.5f);
    }
}

TEST(ParticleSystem, GravityAndSimulationSpace) {
    SceneFixture fx;
    fx.setFrameTime(0.1f);
    GameObject& a = fx.Create("local");
    GameObject& b = fx.Create("world");
    for (GameObject* o : {&a, &b}) {
        ParticleSystem& ps = o->AddComponent<ParticleSystem>();
        ps.playOnAwake = false;
        ps.shape = ParticleShape::Point;
        ps.startSpeed = 0.0f;
        ps.gravityModifier = 1.0f;
        ps.startLifetime = 10.0f;
        o->transform().SetPosition(vec3(5.0f, 0.0f, 0.0f));
    }
    ParticleSystem& local = *a.GetComponent<ParticleSystem>();
    ParticleSystem& world = *b.GetComponent<ParticleSystem>();
    // Set before Emit, because the space decides how the birth position is stored: here it
    // includes the object's x of 5.
    world.simulationSpace = ParticleSimulationSpace::World;
    local.Emit(1);
    world.Emit(1);
    fx.Step(1.0f);
    // One second at a gravity modifier of 1 adds up to -9.81; the speed grows evenly, so the
    // coarse 0.1 s frames do not alter the sum.
    EXPECT_NEAR(world.particles()[0].velocity.y, -9.81f, 1e-3f);
    EXPECT_NEAR(world.particles()[0].position.x, 5.0f, 1e-4f) << "born where the object was";

    a.transform().SetPosition(vec3(-3.0f, 0.0f, 0.0f));
    b.transform().SetPosition(vec3(-3.0f, 0.0f, 0.0f));
    // The matrix puts both systems on a common footing: the local one applies the object's present
    // pose, while the world one leaves the stored position where it is.
    const vec4 localWorld = local.particleToWorld() * vec4(local.particles()[0].position, 1.0f);
    const vec4 worldWorld = world.particleToWorld() * vec4(world.particles()[0].position, 1.0f);
    EXPECT_NEAR(localWorld.x, -3.0f, 1e-4f) << "local particles move with their object";
    EXPECT_NEAR(worldWorld.x, 5.0f, 1e-4f) << "world particles stay behind";
}

TEST(ParticleSystem, PlayOnAwakeReplaysAfterSwitchOffAndPausesWithGameTime) {
    SceneFixture fx;
    // The 5 s lifetime outlasts the whole test in game time, so an empty system after the
    // switch-off cannot be put down to ageing.
    ParticleSystem& ps = MakeBurst(fx, 10, 5.0f);
    fx.Frames(1);
    EXPECT_EQ(ps.particleCount(), 10);

    ps.gameObject().SetActive(false);
    EXPECT_EQ(ps.particleCount(), 0) << "a pooled effect comes back clean";
    EXPECT_TRUE(fx.scene().Service<ParticleService>().liveSystems().empty());
    fx.Frames(3);
    ps.gameObject().SetActive(true);
    fx.Frames(1);
    EXPECT_EQ(ps.particleCount(), 10) << "and plays its burst again";

    Time::timeScale = 0.0f;
    const vec3 before = ps.particles()[0].position;
    fx.Step(1.0f);
    EXPECT_EQ(ps.particles()[0].position, before);
    // The new burst was born in the last frame and has not aged yet, and a second at time scale 0
    // adds nothing.
    EXPECT_FLOAT_EQ(ps.particles()[0].age, 0.0f);
}

#include "platform/backend/sdl/SdlGraphicsDevice.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer2D.h"
#include "platform/render/Screen.h"

namespace {

TEST(ParticleSystem, LiveParticlesAreDrawnAsAdditiveSprites) {
    SceneFixture fx;
    Screen::SetOutputSize(320, 180);
    Renderer2D& renderer = *Renderer2D::current();
    renderer.SetDevice(SdlGraphicsDevice::CreateSoftware(320, 180));
    renderer.drawOnlyCaptures = false;
    fx.Build([](Scene& s) { s.CreateObject("Camera").AddComponent<Camera>(); });
    ParticleSystem& ps = MakeBurst(fx, 30, 0.5f);
    ps.startColor = vec4(1, 0, 0, 1);
    fx.Frames(2);
    ASSERT_EQ(ps.particleCount(), 30);
    size_t additiveQuads = 0;
    for (const DrawBatch& b : renderer.frame().batches) {
        // Each sprite is a quad of four vertices, so the sum is right however the sprites are
        // batched: 30 particles make 120 vertices, and 120 / 4 = 30.
        if (b.blend == BlendMode::Additive) additiveQuads += b.vertexCount / 4;
    }
    EXPECT_EQ(additiveQuads, 30u);
    fx.Step(0.6f);  // all dead: nothing more to draw
    EXPECT_EQ(ps.particleCount(), 0);
    // The camera alone produces no batches, so the quads counted above came from the particles.
    EXPECT_TRUE(renderer.frame().batches.empty());
}

}  // namespace
