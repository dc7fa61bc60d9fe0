#include <gtest/gtest.h>

#include <vector>

#include "bosses/EyeScript.h"
#include "bosses/SnakeScene.h"
#include "presentation/GlitchManager.h"
#include "run/EnemyManager.h"

namespace soul::test {
namespace {

using namespace platform;

TEST(SnakeDamageTest, HitsPoolFromEveryPartAndTheTickTakesAtMostTwoAndAHalf) {
    struct Case {
        const char* what;
        std::vector<float> headHits;  // through the register, as the ship's shots land
        std::vector<float> tailHits;  // "CallOnHit" on segments 0, 1, ...
        float lost;
    };
    // The clamp applies to the sum, not to the single hit: 1 + 1 on the head and 1 on a segment
    // make 3, of which 2.5 is taken.
    const std::vector<Case> cases = {
        {"one hit of 100", {100.0f}, {}, 2.5f},
        {"hits add up before the clamp", {1.0f, 0.75f}, {}, 1.75f},
        {"head and tail share the pool", {1.0f}, {0.5f, 0.5f}, 2.0f},
        {"many small hits still clamp", {1.0f, 1.0f}, {1.0f}, 2.5f},
        {"no hits", {}, {}, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SnakeScene s;
        SnakeHead& head = s.Snake({0.0f, 5.0f});
        const float full = head.health;
        for (float d : c.headHits) {
            EXPECT_TRUE(s.es.reg->HitEnemy(head.gameObject(), d, 5.0f, 0.0f, vec2(0.0f)));
        }
        for (size_t i = 0; i < c.tailHits.size(); ++i) {
            head.snake_tail[i]->SendMessage("CallOnHit", c.tailHits[i]);
        }
        EXPECT_EQ(head.health, full) << "nothing is taken before the tick";
        s.ToNextTick();
        EXPECT_FLOAT_EQ(full - head.health, c.lost);
        EXPECT_EQ(head.damageBuildUp, 0.0f) << "the rest is dropped";
        // A second tick with no new hits: of the hit of 100, the 97.5 left over must not come
        // back.
        s.ToNextTick();
        EXPECT_FLOAT_EQ(full - head.health, c.lost) << "and never taken later";
    }
}

TEST(SnakeDamageTest, HitsBurstInThePhaseColourWithoutKnockingTheHeadBack) {
    SnakeScene s;
    SnakeHead& head = s.Snake({0.0f, 5.0f});
    s.es.reg->HitEnemy(head.gameObject(), 1.0f, 50.0f, 0.0f, vec2(0.0f, -5.0f));
    head.snake_tail[3]->SendMessage("CallOnHit", 1.0f);
    EXPECT_EQ(EnemyScene::Out(*s.es.explosion), 2);
    EXPECT_EQ(head.rbe->velocity(), vec2(0.0f)) << "a hit of force 50 pushes nothing";
    s.es.reg->KillAll();
    EXPECT_TRUE(head.alive) << "the register's kill-all leaves the snake to its own death";
    EXPECT_EQ(head.attackID, "still");
}

TEST(SnakeDamageTest, PhasesChangeStrictlyBelowTheirShare) {
    SnakeScene s;
    SnakeHead& head = s.Snake({0.0f, 5.0f}, 10, 180.0f, [](SnakeHead& h) { h.maxHealth = 100; });
    // 62.5 and 2.5 are exact as floats, so health lands on exactly 60 and the strict comparison is
    // what decides.
    head.health = 62.5f;
    head.damageBuildUp = 2.5f;
    s.ToNextTick();
    EXPECT_EQ(head.health, 60.0f);
    EXPECT_EQ(head.phase, 1) << "exactly 60 % is not below 60 %";
    EXPECT_EQ(head.fSpeed, 4.0f);

    // Brings health to about 59.999, just under the limit.
    head.damageBuildUp = 0.001f;
    s.ToNextTick();
    EXPECT_EQ(head.phase, 2);
    EXPECT_EQ(head.fSpeed, 13.0f);
    EXPECT_EQ(head.boostSpeed, 100.0f);
    EXPECT_EQ(head.attackID, "follow") << "turning red forces the follow state";
    s.es.fx.Step(1.5f);  // the screech, then the colour runs down the tail
    EXPECT_EQ(head.myRend->color, head.phaseTwoColour);
    EXPECT_EQ(head.endOfTail->myRend->color, head.phaseTwoColour);
    EXPECT_EQ(head.myEyeScripts[0]->myRend->color, head.phaseTwoColour);
    // The tail has one segment more than number_of_segments, so 11 segments drop 22.
    EXPECT_EQ(EnemyScene::Out(*s.es.coins), 2 * 11) << "two souls from every segment";
    EXPECT_EQ(EnemyScene::Out(*s.es.health), 2);
}

TEST(SnakeDamageTest, OnePhaseChangePerTick) {
    // From above 60 % straight to below 20 %: a tick in phase 2 comes first.
    SnakeScene s2;
    // Far enough that the quarter second of following after turning red meets no ship.
    SnakeHead& h2 = s2.Snake({0.0f, 12.0f}, 10, 180.0f, [](SnakeHead& h) { h.maxHealth = 10; });
    h2.health = 2.1f;  // 21 %: phase 1 holds only because no tick has run
    // 2.1 - 0.2 = 1.9, or 19 %, is below both limits, yet this tick may step only from phase 1 to
    // 2.
    h2.damageBuildUp = 0.2f;
    s2.ToNextTick();
    EXPECT_EQ(h2.phase, 2);
    h2.attackID = "still";
    // No damage is waiting now, so the second change comes from the health already lost.
    s2.ToNextTick();
    EXPECT_EQ(h2.phase, 3);
    EXPECT_EQ(h2.fSpeed, 18.0f);
    EXPECT_EQ(h2.boostSpeed, 140.0f);
}

TEST(SnakeDamageTest, SheddingTheSkinHoldsTheDamageUntilItIsDone) {
    SnakeScene s;
    SnakeHead& head = s.Snake({0.0f, 5.0f}, 10, 180.0f, [](SnakeHead& h) {
        h.maxHealth = 100;
        h.phase = 2;
    });
    head.health = 20.5f;
    head.damageBuildUp = 1.0f;
    s.ToNextTick();
    ASSERT_EQ(head.phase, 3);
    EXPECT_TRUE(head.invinsible);
    EXPECT_EQ(head.attackID, "still");
    EXPECT_FALSE(head.leftFang->enabled());
    EXPECT_FALSE(head.rightFang->enabled());

    head.damageBuildUp = 7.0f;
    s.es.fx.Step(2.0f);
    EXPECT_EQ(head.health, 19.5f) << "no tick while the skin comes off";
    EXPECT_EQ(head.snake_tail_scripts[0]->myRend->color, head.phaseThreeColour);

    // The shrinking waits add up to about 1.6 s, and to about 2.6 s with the last second, so the
    // skin was still coming off at 2.0 s and is done by 4.5 s.
    s.es.fx.Step(2.5f);  // 10 segments at 0.2 s shrinking by 5 % each, then a second
    EXPECT_FALSE(head.invinsible);
    EXPECT_EQ(head.attackID, "follow");
    EXPECT_EQ(head.snake_tail_scripts[9]->myRend->color, head.phaseThreeColour);
    EXPECT_NE(head.endOfTail->myRend->color, head.phaseThreeColour) << "the last keeps its skin";
    s.ToNextTick();
    // Of the 7 held, 2.5 comes off 19.5 and 4.5 is dropped, so a further tick would change
    // nothing.
    EXPECT_EQ(head.health, 17.0f) << "the held damage landed at a tick after, still clamped";
    EXPECT_EQ(head.damageBuildUp, 0.0f);
}

TEST(SnakeDamageTest, BothPhaseChangesGlitchTheScreenTheSecondHarder) {
    SnakeScene s;
    auto& glitch = s.es.fx.Create("camera").AddComponent<MobileGlitchCameraShader>();
    glitch.SetEnabled(false);
    s.es.fx.Create("glitches").AddComponent<GlitchManager>().glitch = glitch;
    SnakeHead& head = s.Snake({0.0f, 12.0f}, 10, 180.0f, [](SnakeHead& h) { h.maxHealth = 100; });
    head.health = 60.5f;
    head.damageBuildUp = 1.0f;
    s.ToNextTick();
    ASSERT_EQ(head.phase, 2);
    s.es.fx.Step(0.5f);  // the screech first
    EXPECT_TRUE(glitch.enabled());
    EXPECT_NEAR(glitch.GlitchRate, 0.9f, 1e-5f);
    s.es.fx.Step(1.2f);
    EXPECT_FALSE(glitch.enabled()) << "a burst of one second";

    head.attackID = "still";
    head.health = 20.5f;
    head.damageBuildUp = 1.0f;
    s.ToNextTick();
    ASSERT_EQ(head.phase, 3);
    EXPECT_FALSE(glitch.enabled());
    // The skin comes off, a second passes, then the glitch.
    for (int frame = 0; frame < 300 && !glitch.enabled(); ++frame) s.es.fx.Frames(1);
    EXPECT_TRUE(glitch.enabled());
    EXPECT_FALSE(head.invinsible) << "at the end of the shedding";
    EXPECT_NEAR(glitch.GlitchRate, 0.1f, 1e-5f);
}

TEST(SnakeDamageTest, DeathWaitsForTheHeadOnScreenAndPurifiesAtSegmentTen) {
    for (int segments : {10, 9}) {
        SCOPED_TRACE(segments);
        SnakeScene s;
        // The camera sees 6 units up and down: at y 20 the head is off screen.
        SnakeHead& head =
            s.Snake({0.0f, 20.0f}, segments, 180.0f, [](SnakeHead& h) { h.phase = 3; });
        head.health = 0.0f;
        for (int i = 0; i < 3; ++i) s.ToNextTick();
        EXPECT_EQ(head.phase, 3) << "off screen it keeps fighting";
        EXPECT_TRUE(head.alive);

        head.transform().SetPosition(vec3(0.0f, 3.0f, 0.0f));
        // Stops on the frame the death begins, so the 0.1 s below is counted from there and not
        // from the end of the tick period.
        for (int i = 0; i < SnakeScene::kTickFrames && head.phase != 4; ++i) s.es.fx.Frames(1);
        EXPECT_EQ(head.phase, 4) << "seen at the next tick";
        EXPECT_FALSE(head.alive);
        EXPECT_EQ(head.attackID, "still");
        EXPECT_EQ(s.es.stats->chapter, 1);

        // These references turn empty when their objects are destroyed, which is how the order of
        // the death is read below. They are taken while the tail is still whole.
        Ref<GameObject> headObj = &head.gameObject();
        Ref<GameObject> first = head.snake_tail.front().get();
        Ref<GameObject> last = head.snake_tail.back().get();
        s.es.fx.Step(0.1f);
        EXPECT_EQ(s.es.stats->chapter, segments >= 10 ? 2 : 1)
            << "the purification starts at segment 10, which a short tail lacks";
        // The tip of the tail is the last entry. The loop stops as soon as it is gone, so the next
        // check sees the first segment at that moment; the 12 s limit ends a death that does not
        // proceed.
        for (int i = 0; i < 60 * 12 && last; ++i) s.es.fx.Frames(1);
        EXPECT_FALSE(last);
        EXPECT_TRUE(first) << "the death runs from the tip of the tail";
        s.es.fx.Step(12.0f);  // the purification's slow motion stretches the rest
        EXPECT_FALSE(first);
        EXPECT_FALSE(headObj) << "the head goes last, at the end of its own death";
        // Checked again at the very end: the chapter moves on once with the long tail and not at
        // all with the short one.
        EXPECT_EQ(s.es.stats->chapter, segments >= 10 ? 2 : 1);
    }
}

}  // namespace
}  // namespace soul::test
