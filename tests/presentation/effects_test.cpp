/*
 * Builds small scenes, steps simulated time and checks how pooled particle effects, tints, spikes,
 * a rotator and show/hide switches behave. A test creates its objects inside Build, keeps plain
 * pointers to them, then runs frames through the fixture and reads the objects' state. Pools hand
 * out effect objects, and an effect counts as returned once its object is inactive.
 * Time::timeScale and StatsHolder::instance are static state shared between tests, so a test that
 * sets one of them puts it back before it ends.
 */
#include <gtest/gtest.h>

#include <string>

#include "content/pools/EffectTemplates.h"
#include "platform/anim/Animator.h"
#include "platform/effects/ParticleService.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/store/StartSaveStore.h"
#include "platform/store/TempFolder.h"
#include "presentation/ActivateGameObject.h"
#include "presentation/BlackFader.h"
#include "presentation/CamShake.h"
#include "presentation/CollisionActivator.h"
#include "presentation/ColourManager.h"
#include "presentation/ColourManagerChildren.h"
#include "presentation/DestroyAnim.h"
#include "presentation/ParticleHelper.h"
#include "presentation/SimpleRotator.h"
#include "presentation/SpikeActivator.h"
#include "run/GenericPool.h"
#include "state/StatsHolder.h"
#include "support/SceneFixture.h"
#include "support/TestFader.h"

namespace {

using namespace platform;
using soul::GenericPool;
using soul::ParticleHelper;
using soul::test::SceneFixture;

// With a rate of zero and no looping, the five particles of the burst at time 0 are all this
// effect emits. The helper's lifespan of one second, not the particle system, is what the timing
// tests below measure against.
const Prefab kOneSecondEffect{"puff", [](GameObject& root) {
                                  auto& ps = root.AddComponent<ParticleSystem>();
                                  ps.looping = false;
                                  ps.rateOverTime = 0;
                                  ps.bursts = {{0.0f, 5}};
                                  ps.startSize = {0.5f, 1.0f};
                                  auto& h = root.AddComponent<ParticleHelper>();
                                  h.lifespan = 1.0f;
                                  h.particles = {&ps};
                              }};

TEST(ParticleHelperTest, AnEffectSentBackEarlyGetsAWholeNewLifespan) {
    SceneFixture fx(1, 0.05f);
    GenericPool* pool = nullptr;
    fx.Build([&](Scene& s) {
        pool = &s.CreateObject("pool").AddComponent<GenericPool>();
        pool->pooledObject = kOneSecondEffect;
        // One object and no resizing force the second GetObject to hand out the same object again,
        // which is what makes a leftover timer from its first use observable.
        pool->poolSize = 1;
        pool->canResize = false;
    });
    fx.Frames(1);
    GameObject* fxObj = pool->GetObject(vec3(0), QuatZ(0));
    // The first use spends 0.6 s of its 1 s, so a timer that survived the early return would fire
    // 0.4 s into the second use. Still being active at 0.9 s rules that out, and 0.9 + 0.15 = 1.05
    // s passes the end of the new lifespan.
    fx.Step(0.6f);
    fxObj->SetActive(false);  // an early return
    ASSERT_EQ(pool->GetObject(vec3(0), QuatZ(0)), fxObj);
    fx.Step(0.9f);  // the old timer would have run out at 0.4
    EXPECT_TRUE(fxObj->activeSelf());
    fx.Step(0.15f);
    EXPECT_FALSE(fxObj->activeSelf());
}

TEST(ParticleHelperTest, TheLifespanCountsGameTime) {
    SceneFixture fx(1, 0.05f);
    GameObject* obj = nullptr;
    fx.Build([&](Scene&) { obj = &Instantiate(kOneSecondEffect); });
    // Step counts unscaled seconds here: at half speed 1.5 s is 0.75 s of game time, short of the
    // 1 s lifespan, and the further 0.6 s brings it to 1.05 s.
    Time::timeScale = 0.5f;
    fx.Step(1.5f);
    EXPECT_TRUE(obj->activeSelf());
    fx.Step(0.6f);
    EXPECT_FALSE(obj->activeSelf());
    // The scale is static and would slow down whichever test runs next.
    Time::timeScale = 1.0f;
}

TEST(ParticleHelperTest, ColourAndSizeReachEverySystem) {
    SceneFixture fx;
    GameObject* obj = nullptr;
    fx.Build([&](Scene&) { obj = &Instantiate(soul::ExplosionEffect()); });
    auto& helper = obj->GetRequiredComponent<ParticleHelper>();
    // At least two systems are needed for the colour loop to prove that the helper reaches more
    // than the first one; the check also guards the index 0 used below.
    ASSERT_GE(helper.particles.size(), 2u);
    // Read before SetSize, which overwrites startSize. Both calls must scale from this designed
    // value: a design of 1.0 has to end at 0.4, while scaling the already scaled value would give
    // 0.16.
    const float designed = helper.particles[0]->startSize.max;
    helper.SetColor(vec4(0.1f, 0.2f, 0.3f, 1.0f));
    helper.SetSize(vec3(0.4f));
    helper.SetSize(vec3(0.4f));  // sizing twice does not shrink twice
    EXPECT_EQ(obj->transform().localScale(), vec3(0.4f));
    for (const auto& ps : helper.particles) EXPECT_EQ(ps->startColor, vec4(0.1f, 0.2f, 0.3f, 1.0f));
    EXPECT_FLOAT_EQ(helper.particles[0]->startSize.max, designed * 0.4f);
    fx.Frames(1);
    EXPECT_GT(obj->scene().Service<ParticleService>().liveParticleCount(), 0);
    helper.Disable();
    EXPECT_FALSE(obj->activeSelf());
}

TEST(EffectTemplatesTest, EachEffectPlaysAndGoesBackToItsPool) {
    for (const Prefab* p : {&soul::BurstEffect(), &soul::ExplosionEffect(), &soul::BoomEffect(),
                            &soul::SpurtEffect()}) {
        // A new fixture for each effect keeps the particles of one template out of the live count
        // of the next.
        SceneFixture fx;
        GenericPool* pool = nullptr;
        fx.Build([&](Scene& s) {
            pool = &s.CreateObject("pool").AddComponent<GenericPool>();
            pool->pooledObject = *p;
            pool->poolSize = 1;
        });
        fx.Frames(1);
        GameObject* obj = pool->GetObject(vec3(0), QuatZ(0));
        fx.Frames(2);
        EXPECT_GT(obj->scene().Service<ParticleService>().liveParticleCount(), 0) << p->name;
        // Taken from the spawned object rather than written as a number, so a template may change
        // its lifespan without breaking the test. The extra 0.1 s carries the step past the end.
        const float lifespan = obj->GetRequiredComponent<ParticleHelper>().lifespan;
        fx.Step(lifespan + 0.1f);
        EXPECT_FALSE(obj->activeSelf()) << p->name;
        // Turning the object off must also clear its particles; a count above zero here would mean
        // that some outlive the return to the pool.
        EXPECT_EQ(obj->scene().Service<ParticleService>().liveParticleCount(), 0) << p->name;
    }
}

TEST(ColourManagerChildrenTest, ASpriteIsItsOwnColourTimesTheTint) {
    struct Case {
        vec4 base, tint, expected;
    };
    const vec4 white(1.0f);
    // White on either side must leave the other colour unchanged. The third case multiplies
    // channel by channel, alpha included: 0.5 x 0.5 = 0.25, 1 x 0.5 = 0.5, 0.5 x 1 = 0.5, and
    // alpha 0.5 x 0.5 = 0.25.
    for (const Case& c :
         {Case{white, {0.2f, 0.4f, 0.8f, 0.5f}, {0.2f, 0.4f, 0.8f, 0.5f}},
          Case{{0.9f, 0.1f, 0.3f, 1.0f}, white, {0.9f, 0.1f, 0.3f, 1.0f}},
          Case{{0.5f, 1.0f, 0.5f, 0.5f}, {0.5f, 0.5f, 1.0f, 0.5f}, {0.25f, 0.5f, 0.5f, 0.25f}}}) {
        SceneFixture fx;
        soul::ColourManager* cm = nullptr;
        SpriteRenderer* rend = nullptr;
        fx.Build([&](Scene& s) {
            cm = &s.CreateObject("Tint").AddComponent<soul::ColourManager>();
            GameObject& o = s.CreateObject("Sprite");
            rend = &o.AddComponent<SpriteRenderer>();
            o.AddComponent<soul::ColourManagerChildren>().baseColour = c.base;
        });
        // The tint changes after the scene is built, so the sprite has to pick it up during the
        // next frame.
        cm->colour = c.tint;
        fx.Frames(1);
        for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(rend->color[i], c.expected[i]) << i;
    }
}

TEST(SpikeActivatorTest, HazardsStayOnlyInTheStoryOnHard) {
    struct Case {
        bool arcade;
        const char* difficulty;
        bool shown;
    };
    // Hard difficulty appears with both modes, which shows that it is not enough by itself: the
    // spike stays in the story and goes in arcade mode.
    for (const Case& c :
         {Case{false, "hard", true}, Case{false, "medium", false}, Case{false, "easy", false},
          Case{true, "hard", false}, Case{true, "medium", false}}) {
        // Declared before the fixture and so destroyed after it, which keeps the save folder in
        // place while the engine shuts down.
        soul::test::TempFolder dir;
        SceneFixture fx;
        StartSaveStore(fx.engine(), dir.path());
        GameObject* spike = nullptr;
        fx.Build([&](Scene& s) {
            // Any table at all keeps the state off the shipped files.
            s.CreateObject("Stats").AddComponent<soul::StatsHolder>().upgrades = {
                {"damage", 0, 0, {{0, 1.0f, 0, 0, ""}}, ""}};
            spike = &s.CreateObject("Spike");
            spike->AddComponent<soul::SpikeActivator>();
        });
        // Mode and difficulty must be set before the first frame runs, because the spike's state
        // is checked right after that frame.
        soul::StatsHolder::instance->Arcade = c.arcade;
        soul::StatsHolder::instance->difficulty = c.difficulty;
        fx.Frames(1);
        EXPECT_EQ(spike->activeSelf(), c.shown) << c.arcade << " " << c.difficulty;
        // Drops the static holder so that the next case starts without this one's mode and
        // difficulty.
        soul::StatsHolder::instance.reset();
    }
}

TEST(SimpleRotatorTest, TheDefaultTurnsFourDegreesASecondAboutUpAndStopsAtTimeScaleZero) {
    SceneFixture fx(1, 0.05f);
    soul::SimpleRotator* r = nullptr;
    fx.Build([&](Scene& s) { r = &s.CreateObject("Cog").AddComponent<soul::SimpleRotator>(); });
    // One frame passes before the starting rotation is taken, so its turn is not counted: 2 s at 4
    // degrees a second leaves 8 degrees to measure.
    fx.Frames(1);
    const quat start = r->transform().localRotation();
    fx.Step(2.0f);
    // Multiplying by the inverse of the start leaves just the turn made since then, so its angle
    // and axis can be read whatever the first orientation was.
    const quat turned = glm::inverse(start) * r->transform().localRotation();
    EXPECT_NEAR(glm::degrees(glm::angle(turned)), 8.0f, 0.01f);
    const vec3 axis = glm::axis(turned);
    EXPECT_NEAR(axis.y, 1.0f, 1e-4f);
    Time::timeScale = 0.0f;
    const quat frozen = r->transform().localRotation();
    fx.Step(1.0f);
    EXPECT_EQ(r->transform().localRotation(), frozen);
    Time::timeScale = 1.0f;
}

TEST(PresentationSwitchesTest, AnimationsAndButtonsShowHideAndFade) {
    SceneFixture fx;
    GameObject *dying = nullptr, *shown = nullptr, *activator = nullptr;
    soul::ActivateGameObject* buttons = nullptr;
    Animator* fade = nullptr;
    fx.Build([&](Scene& s) {
        s.CreateObject("Shake").AddComponent<soul::CamShake>();
        dying = &s.CreateObject("Dying");
        dying->AddComponent<soul::DestroyAnim>();
        shown = &s.CreateObject("Debris");
        shown->SetActive(false);
        activator = &s.CreateObject("Slam");
        // Inactive until the test switches it on, so nothing it does on activation can happen
        // during the first frame.
        activator->SetActive(false);
        activator->AddComponent<soul::CollisionActivator>().col = shown;
        buttons = &s.CreateObject("Buttons").AddComponent<soul::ActivateGameObject>();
        fade = &soul::test::AddTestFader(s);
        fade->gameObject().AddComponent<soul::BlackFader>().fadeAnim = fade;
    });
    fx.Frames(1);
    EXPECT_TRUE(fade->GetCurrentAnimatorStateInfo().IsName("Clear"));

    // No frame runs between the message and the check, so the object has to go inactive within the
    // call itself.
    EXPECT_EQ(dying->SendMessage("death"), 1);
    EXPECT_FALSE(dying->activeSelf());

    EXPECT_FALSE(soul::CamShake::instance->shaking);
    // Activation alone must show the debris and start the shake; again no frame passes before the
    // two checks.
    activator->SetActive(true);
    EXPECT_TRUE(shown->activeSelf());
    EXPECT_TRUE(soul::CamShake::instance->shaking);

    buttons->DeActivate(*shown);
    EXPECT_FALSE(shown->activeSelf());
    buttons->Activate(*shown);
    EXPECT_TRUE(shown->activeSelf());
}

}  // namespace
