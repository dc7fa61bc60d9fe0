/*
 * Drives the snake's attacks by writing attackID and miscCounter straight into the head, then
 * stepping frames and reading the results: spits in the pool, animator flags, heading and the
 * return to follow. The chooser is tested apart: Rooted places a snake that does not move, and
 * Watch notes and cancels the attacks it starts. Snake hands the head over in state still, so a
 * test must set the state it needs afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "bosses/SnakeScene.h"

namespace soul::test {
namespace {

using namespace platform;

// Both sides of each border are listed: follow up to 50, charge to 99, bigYak to 149, yakAttack to
// 249, then tailSpin.
TEST(SnakeAttackTest, TheRollPicksTheAttack) {
    const std::vector<std::pair<int, const char*>> table = {
        {-100, "follow"},   {0, "follow"},     {50, "follow"},    {51, "charge"},
        {99, "charge"},     {100, "bigYak"},   {149, "bigYak"},   {150, "yakAttack"},
        {249, "yakAttack"}, {250, "tailSpin"}, {349, "tailSpin"},
    };
    for (const auto& [roll, attack] : table) {
        EXPECT_EQ(SnakeHead::AttackForRoll(roll), attack) << "roll " << roll;
    }
}

/// The attacks the chooser starts in `seconds`, each with its game time from the snake's
/// first frame. Every attack is cut off at once, so the next roll finds the snake following.
struct Chosen {
    std::set<std::string> seen;
    std::vector<float> starts;
};

Chosen Watch(SnakeScene& s, SnakeHead& head, float seconds, float firstFrame) {
    Chosen run;
    for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i) {
        s.es.fx.Frames(1);
        if (head.attackID == "follow") continue;
        run.seen.insert(head.attackID);
        run.starts.push_back(Time::time - firstFrame);
        head.attackID = "follow";
        head.miscCounter = 0.0f;
    }
    return run;
}

/// A snake that stays put while it follows (so it stays inside or outside the arena), and
/// the game time of its first frame.
std::pair<SnakeHead*, float> Rooted(SnakeScene& s, vec2 at, int phase) {
    // Worked out before the call, since Snake runs 16 frames before it returns: the snake's first
    // frame is one frame from now.
    const float firstFrame = Time::time + 1.0f / 60.0f;
    SnakeHead& head = s.Snake(at, 10, 180.0f, [phase](SnakeHead& h) {
        h.fSpeed = 0.0f;
        h.phase = phase;
    });
    head.attackID = "follow";
    return {&head, firstFrame};
}

TEST(SnakeAttackTest, TheChooserRollsEveryFiveSecondsOnlyFromFollowAndNeverInPhaseThree) {
    std::set<std::string> phaseOne;
    std::vector<float> starts;
    for (uint64_t seed : {1u, 2u, 3u}) {
        SnakeScene s;
        // A fixed seed makes the rolls repeat from run to run, so the bounds and sets below do not
        // hang on luck. Three runs of 60 s with a roll every 5 s give the 36 rolls.
        Random::InitState(seed);
        auto [head, first] = Rooted(s, {0.0f, 8.0f}, 1);
        const Chosen run = Watch(s, *head, 60.0f, first);
        starts.insert(starts.end(), run.starts.begin(), run.starts.end());
        phaseOne.insert(run.seen.begin(), run.seen.end());
    }
    EXPECT_GE(starts.size(), 6u) << "about one roll in three attacks: 36 rolls";
    EXPECT_LE(starts.size(), 24u);
    // The remainder is the signed distance to the nearest multiple of 5, so a start at 14.98 gives
    // -0.02 where fmod would give 4.98.
    for (float t : starts) EXPECT_NEAR(std::remainder(t, 5.0f), 0.0f, 0.05f) << t;
    EXPECT_EQ(phaseOne, (std::set<std::string>{"bigYak", "charge"}))
        << "phase 1 never streams or spins";

    std::set<std::string> phaseTwo;
    for (uint64_t seed : {1u, 2u}) {
        SnakeScene s;
        Random::InitState(seed);
        auto [head, first] = Rooted(s, {0.0f, 8.0f}, 2);
        const Chosen run = Watch(s, *head, 60.0f, first);
        phaseTwo.insert(run.seen.begin(), run.seen.end());
    }
    EXPECT_EQ(phaseTwo, (std::set<std::string>{"bigYak", "charge", "tailSpin", "yakAttack"}));

    {
        SnakeScene s;
        auto [skeleton, first] = Rooted(s, {0.0f, 8.0f}, 3);
        EXPECT_TRUE(Watch(s, *skeleton, 60.0f, first).starts.empty())
            << "the skeleton only follows";
    }
    // A phase 2 snake does attack from inside, as shown above, so here its position alone keeps it
    // quiet.
    SnakeScene out;
    auto [outside, first] = Rooted(out, {0.0f, 17.0f}, 2);  // beyond the top wall at 15
    EXPECT_TRUE(Watch(out, *outside, 60.0f, first).starts.empty()) << "no attack from outside";
}

TEST(SnakeAttackTest, TheSmallSpitStreamEndsAfterItsSpitsOrWhenTheShipIsInDanger) {
    SnakeScene s;
    SnakeHead& head = s.Snake({0.0f, 8.0f}, 10, 180.0f, [](SnakeHead& h) { h.spitAmount = 6; });
    // Danger also ends a stream, as the last part shows, so the ship is shielded while the full
    // count runs.
    s.es.ship->invinsible = true;
    head.attackID = "yakAttack";
    head.miscCounter = 0.0f;
    int most = 0;
    float took = 0.0f;
    // The 5 s limit makes a stream that does not end fail below instead of looping forever.
    while (head.attackID == "yakAttack" && took < 5.0f) {
        s.es.fx.Frames(1);
        took += 1.0f / 60.0f;
        most = std::max(most, head.spitCounter);
    }
    EXPECT_EQ(head.attackID, "follow");
    EXPECT_EQ(most, 5) << "the sixth spit ends the stream";
    EXPECT_EQ(head.spitCounter, 0);
    EXPECT_FALSE(head.myAnim->GetBool("lilSpit"));
    EXPECT_EQ(head.turnRate, 2.0f);
    EXPECT_NEAR(took, 6 * 0.15f, 0.2f);
    EXPECT_GE(s.spit->poolList.size(), 1u);

    head.attackID = "yakAttack";
    s.es.ship->inDanger = true;
    // A full stream of six takes about 0.9 s, so a return to follow within 0.4 s must come from
    // the danger.
    s.es.fx.Step(0.4f);
    EXPECT_EQ(head.attackID, "follow") << "a stunned ship is spared the rest";
}

TEST(SnakeAttackTest, TheVolleyFiresFiveFansOfFourWithinTwentyFiveDegrees) {
    SnakeScene s;
    // Straight below a head that faces down at 180, so aiming at the ship needs no turn.
    s.es.ship->transform().SetPosition(vec3(0.0f, -14.0f, 0.0f));
    SnakeHead& head = s.Snake({0.0f, 8.0f}, 10, 180.0f);
    head.attackID = "bigYak";
    head.miscCounter = 0.0f;
    s.es.fx.Step(0.9f);
    EXPECT_EQ(EnemyScene::Out(*s.spit), 0) << "it gathers first";
    s.es.fx.Step(0.5f);
    EXPECT_EQ(EnemyScene::Out(*s.spit), 20);
    const float facing = head.transform().eulerZ();
    for (const auto& spit : s.spit->poolList) {
        if (!spit || !spit->activeSelf()) continue;
        EXPECT_LE(std::fabs(DeltaAngle(facing, spit->transform().eulerZ())), 25.01f);
        // Each flies along its own rotation.
        const vec2 v = spit->GetRequiredComponent<Rigidbody2D>().velocity();
        // Rotation 0 points up, which as a direction is 90 degrees, hence the shift: straight down
        // is -90, less 90 is -180, the same heading as 180.
        EXPECT_NEAR(DeltaAngle(DirectionAngle(v) - 90.0f, spit->transform().eulerZ()), 0.0f, 0.5f);
    }
    s.es.fx.Step(0.5f);
    EXPECT_EQ(head.attackID, "follow");
    EXPECT_FALSE(head.yakking);
}

TEST(SnakeAttackTest, TheTailSpinSpreadsTheWingsAndTurnsTheHead) {
    SnakeScene s;
    SnakeHead& head = s.Snake({0.0f, 8.0f}, 10, 180.0f);
    head.attackID = "tailSpin";
    head.miscCounter = 0.0f;
    s.es.fx.Frames(1);
    for (const auto& segment : head.snake_tail_scripts)
        EXPECT_TRUE(segment->myAnim->GetBool("wings"));
    s.es.fx.Step(2.0f);
    const float before = head.transform().eulerZ();
    // Half a second keeps the turn at 75 degrees. DeltaAngle reports at most 180 either way, so
    // 1.25 s, or 187.5 degrees, would read as -172.5.
    s.es.fx.Step(0.5f);
    EXPECT_NEAR(DeltaAngle(before, head.transform().eulerZ()), 75.0f, 2.0f)
        << "150 degrees a second";
    s.es.fx.Step(4.0f);
    EXPECT_EQ(head.attackID, "follow");
    for (const auto& segment : head.snake_tail_scripts)
        EXPECT_FALSE(segment->myAnim->GetBool("wings"));
}

}  // namespace
}  // namespace soul::test
