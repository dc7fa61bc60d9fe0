#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/Key.h"
#include "platform/physics/Collision2D.h"
#include "ship/ShipTestScene.h"

namespace {

using namespace platform;
using soul::ShipMain;
using soul::test::ShipScene;

// Expected factors are sums, not products. Damage taken in story mode follows the difficulty, but
// purgatory starts from 0.4 whatever the difficulty: glass cannon adds 0.1, dare devil 0.15, and
// growth subtracts 0.075, so all three give 10 x 0.575 = 5.75. Damage dealt gains half the base
// per upgrade level and one whole base for glass cannon: 2 x (1 + 1 + 1) = 6 at level 2. Vampirism
// returns 0.6 of the damage dealt.
TEST(ShipDamageTest, InAndOutOverDifficultyPerksAndUpgrade) {
    struct Case {
        bool arcade;
        std::string difficulty;
        std::vector<std::string> perks;
        int damageLevel;
        float in;    // taken for 10
        float out;   // dealt for 2
        float heal;  // health regained by dealing it
    };
    const std::vector<Case> cases{
        {false, "easy", {}, 0, 2.0f, 2.0f, 0.0f},
        {false, "medium", {}, 1, 4.0f, 3.0f, 0.0f},
        {false, "hard", {}, 2, 6.0f, 4.0f, 0.0f},
        {false, "nightmare", {}, 0, 4.0f, 2.0f, 0.0f},
        // Perks count only in the purgatory mode.
        {false, "hard", {"glass cannon", "vampirism"}, 0, 6.0f, 2.0f, 0.0f},
        {true, "hard", {}, 0, 4.0f, 2.0f, 0.0f},
        {true, "easy", {"glass cannon"}, 0, 5.0f, 4.0f, 0.0f},
        {true, "medium", {"dare devil"}, 1, 5.5f, 3.0f, 0.0f},
        {true, "medium", {"glass cannon", "dare devil"}, 0, 6.5f, 4.0f, 0.0f},
        {true, "medium", {"growth"}, 0, 3.25f, 2.0f, 0.0f},
        {true, "medium", {"glass cannon", "dare devil", "growth"}, 2, 5.75f, 6.0f, 0.0f},
        {true, "medium", {"glass cannon", "vampirism"}, 0, 5.0f, 4.0f, 2.4f},
        {true, "medium", {"vampirism"}, 1, 4.0f, 3.0f, 1.8f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.difficulty + (c.arcade ? " purgatory" : " story") + " level " +
                     std::to_string(c.damageLevel));
        ShipScene t({.arcade = c.arcade, .difficulty = c.difficulty},
                    [&](soul::StatsHolder& s) { s.upgradeDict["damage"].level = c.damageLevel; });
        for (const std::string& p : c.perks) t.Enable(p);
        EXPECT_FLOAT_EQ(t.ship->CalculateDamageModifierIn(10.0f), c.in);
        t.ship->InflictDamage(vec2(1, 0), 1.0f);  // room to heal
        // Read before the outgoing calculation, because that call itself heals the ship under
        // vampirism.
        const float before = t.ship->health();
        EXPECT_FLOAT_EQ(t.ship->CalculateDamageModifierOut(2.0f), c.out);
        // Healing stops at the full 10. With glass cannon and vampirism the hit above costs 0.5,
        // so only 0.5 of the possible 2.4 comes back.
        EXPECT_NEAR(t.ship->health() - before, std::min(c.heal, 10.0f - before), 1e-5f);
        t.ship->invinsible = true;
        EXPECT_EQ(t.ship->CalculateDamageModifierIn(10.0f), 0.0f);
    }
}

TEST(ShipDamageTest, InvincibleHitChangesNothingButIsStillFelt) {
    ShipScene t;
    t.ship->invinsible = true;
    // At the default factor of 0.4 this hit would cost 20 health, twice the full bar, so unchanged
    // health can only come from the flag.
    t.ship->InflictDamage(vec2(3, 0), 50.0f);
    EXPECT_EQ(t.ship->health(), 10.0f);
    EXPECT_TRUE(t.Playing("Crunch"));
    EXPECT_FALSE(ShipMain::dead);
}

TEST(ShipDamageTest, AmmoVampRefillsEveryWeaponOnTheSeventeenthSmallHit) {
    ShipScene t({.equipped = {{"dry", 0}}, .arcade = true});
    t.Enable("ammo vamp");
    auto& dry = t.Gun("dry");
    dry.ammo = 0;
    // Each hit of 1 adds 0.015, so 16 hits stop at 0.24 and the next one triggers the refill.
    // Progress then restarts from 0 and carries no remainder over.
    for (int i = 0; i < 16; ++i) t.ship->CalculateDamageModifierOut(1.0f);
    EXPECT_NEAR(t.ship->ammoVampProgress(), 0.24f, 1e-5f);
    EXPECT_EQ(dry.ammo, 0);
    t.ship->CalculateDamageModifierOut(1.0f);
    EXPECT_EQ(t.ship->ammoVampProgress(), 0.0f);
    EXPECT_EQ(dry.ammo, 1);  // a quarter of 3, rounded
    EXPECT_TRUE(t.Playing("cock"));
    // Progress does not grow in proportion to damage: a hit of 10 adds 0.05, not 0.15.
    t.ship->CalculateDamageModifierOut(10.0f);
    EXPECT_FLOAT_EQ(t.ship->ammoVampProgress(), 0.05f);
}

TEST(ShipStunTest, StunThrowsTheShipAwayAndHurtsItByDifficulty) {
    ShipScene t({.difficulty = "easy"});
    ASSERT_EQ(t.Active(), "gunA");
    // The arguments are the point of contact, the wait in seconds, the throw speed and the damage
    // before difficulty. A point to the left throws the ship to the right.
    t.ship->Stun(vec2(-2, 0), 1.0f, 25.0f, 50.0f);
    EXPECT_EQ(t.Active(), "stunned");
    EXPECT_TRUE(t.ship->inDanger);
    EXPECT_FLOAT_EQ(t.ship->health(), 0.0f);
    EXPECT_NEAR(t.ship->myRB->velocity().x, 25.0f, 1e-4f);
    EXPECT_NEAR(t.ship->myRB->velocity().y, 0.0f, 1e-4f);
    EXPECT_TRUE(ShipMain::dead);  // 50 on easy is 10: the whole bar
}

TEST(ShipStunTest, SecondStunRestartsTheWait) {
    ShipScene t;
    t.ship->Stun(vec2(-2, 0), 1.0f, 5.0f, 0.0f);
    t.fx.Step(0.5f);
    t.ship->Stun(vec2(-2, 0), 1.0f, 5.0f, 0.0f);
    // This is 1.4 s after the first stun but only 0.9 s after the second, so a return still timed
    // from the first would already have happened.
    t.fx.Step(0.9f);
    EXPECT_EQ(t.Active(), "stunned");
    t.fx.Step(0.2f);
    EXPECT_EQ(t.Active(), "gunA");
    EXPECT_FALSE(t.ship->inDanger);
}

TEST(ShipStunTest, StunDuringEscapeReturnsToTheOrdinaryWeapon) {
    ShipScene t;
    auto& g = t.Gripper(vec2(0.5f, 0), 1.0f, 0.0f, true);
    // The register adds up its grippers during a frame, so a gripper has to exist for one frame
    // before its grip counts.
    t.fx.Frames(1);
    t.ship->setGrip(g.gameObject());
    EXPECT_EQ(t.Active(), "escape");
    EXPECT_TRUE(t.ship->gripped);
    t.ship->Stun(vec2(1, 0), 0.5f, 5.0f, 0.0f);
    EXPECT_EQ(t.Active(), "stunned");
    EXPECT_FALSE(t.ship->gripped);
    EXPECT_TRUE(t.ship->inDanger);
    g.grip = 0.0f;
    t.fx.Step(0.8f);
    EXPECT_EQ(t.Active(), "gunA");
    // The stun must not record "escape" as the weapon to go back to, or the ship would return to a
    // grip that has already ended.
    EXPECT_EQ(t.ship->prevWeapon->myName, "gunA");
}

TEST(ShipStunTest, GripWhileStunnedHoldsUntilReleasedWithNoLateReturn) {
    ShipScene t;
    t.ship->Stun(vec2(-2, 0), 0.3f, 5.0f, 0.0f);
    // This gripper is not touching, yet it holds the ship: release depends on its grip strength
    // falling to 0, not on the touching flag.
    auto& g = t.Gripper(vec2(0.5f, 0), 1.0f, 0.0f, false);
    t.ship->setGrip(g.gameObject());
    EXPECT_EQ(t.Active(), "escape");
    EXPECT_TRUE(t.ship->inDanger);
    t.fx.Step(1.0f);  // past the stun's return, while still held
    EXPECT_EQ(t.Active(), "escape");
    g.grip = 0.0f;
    t.fx.Frames(2);
    EXPECT_EQ(t.Active(), "gunA");
    EXPECT_FALSE(t.ship->inDanger);
}

TEST(ShipStunTest, WallContactStunsForOneSecondWithThreeDamage) {
    ShipScene t({.difficulty = "easy"});
    GameObject& wall = t.fx.Create("wall");
    wall.tag = "WALL";
    Collision2D hit;
    hit.gameObject = &wall;
    hit.contactCount = 1;
    // The contact lies above the ship, so the throw goes down. The 3 damage costs 3 x 0.2 = 0.6 on
    // easy.
    hit.contacts[0].point = vec2(0, 1);
    t.ship->OnCollisionEnter2D(hit);
    EXPECT_EQ(t.Active(), "stunned");
    EXPECT_FLOAT_EQ(t.ship->health(), 9.4f);
    EXPECT_LT(t.ship->myRB->velocity().y, -24.0f);
    t.fx.Step(1.1f);
    EXPECT_EQ(t.Active(), "gunA");
}

TEST(ShipGripTest, GripSumsOverTheRegisterAndTicksFiveTimesASecond) {
    ShipScene t;
    t.ship->extraGrip = 1.0f;
    auto& a = t.Gripper(vec2(1, 0), 2.0f, 2.0f, true);
    t.Gripper(vec2(-1, 0), 0.5f, 3.0f, true);
    t.Gripper(vec2(0, 3), 0.0f, 9.0f, false);  // not gripping: its damage does not count
    t.fx.Frames(1);
    // The ship's own extraGrip counts too: 1 + 2 + 0.5 + 0 = 3.5.
    EXPECT_FLOAT_EQ(t.ship->gripCounter, 3.5f);
    EXPECT_FLOAT_EQ(t.ship->gripDamageCounter, 5.0f);
    EXPECT_EQ(t.ship->touchCounter, 2.0f);

    t.ship->setGrip(a.gameObject());
    t.fx.Step(0.3f);  // the grip's freeze frame
    const float start = t.ship->health();
    const float gameStart = Time::time;
    // Escape slows time, so one second of game time needs 1 / kTimeScale real seconds. The window
    // can open partway between ticks, hence the tolerance of one tick below.
    t.fx.Step(1.0f / soul::EscapeWeapon::kTimeScale);
    // A tick of 0.5 + 5 x 0.1 = 1.0 before the 0.4 of "medium", every 0.2 s of game time.
    const float ticks = (start - t.ship->health()) / 0.4f;
    EXPECT_NEAR(Time::time - gameStart, 1.0f, 0.02f);
    EXPECT_NEAR(ticks, 5.0f, 1.0f);
}

TEST(ShipGripTest, GripTakesTheCatchPointOnlyWhenNothingTouchedYet) {
    ShipScene t;
    t.ship->transform().SetPosition(vec3(2, 1, 0));
    auto& g = t.Gripper(vec2(3, 1), 1.0f, 0.0f, false);
    t.fx.Frames(1);
    t.ship->setGrip(g.gameObject());
    // Nothing was touching at the catch, so the ship's own position is stored. Once a touch has
    // been counted, the second catch at (4, 1) must leave that point alone.
    EXPECT_EQ(t.ship->gripPoint, vec3(2, 1, 0));
    g.touching = true;
    t.fx.Frames(1);
    t.ship->transform().SetPosition(vec3(4, 1, 0));
    t.ship->setGrip(g.gameObject());
    EXPECT_EQ(t.ship->gripPoint, vec3(2, 1, 0));
}

TEST(ShipIdlePerksTest, RegenerationAndDrainFollowGameTime) {
    ShipScene t({.arcade = true});
    t.tm->StartTimeOverride(0.5f, 50);
    t.ship->InflictDamage(vec2(0), 10.0f);  // 4 of 10
    t.Enable("regenerator");
    t.fx.Step(2.0f);  // one second of game time
    EXPECT_NEAR(t.ship->health(), 6.0f + 0.15f, 0.01f);

    t.perks->GetPerk("regenerator").enabled = false;
    t.Enable("vampirism");
    t.fx.Step(2.0f);  // no enemies left to kill: no drain
    EXPECT_NEAR(t.ship->health(), 6.15f, 0.01f);
    // The drain is a flat 0.3 per game second while any enemy remains, not 0.1 per enemy: the next
    // test empties a full bar with a single enemy in 40 s.
    t.reg->enemyCounter = 3;
    t.fx.Step(2.0f);
    EXPECT_NEAR(t.ship->health(), 6.15f - 0.3f, 0.01f);
    EXPECT_NEAR(t.bar->transform().localScale().x, t.ship->health() / 10.0f, 1e-4f);
}

TEST(ShipIdlePerksTest, DrainStopsAtZeroAndOnlyAHitKills) {
    ShipScene t({.arcade = true});
    t.Enable("vampirism");
    t.reg->enemyCounter = 1;
    // 40 s x 0.3 = 12, more than the full 10, so health is held at 0 and does not go negative.
    t.fx.Step(40.0f);
    EXPECT_EQ(t.ship->health(), 0.0f);
    EXPECT_FALSE(ShipMain::dead);
    t.ship->InflictDamage(vec2(0), 0.1f);
    EXPECT_TRUE(ShipMain::dead);
}

TEST(ShipWeaponsTest, EquippedWeaponsTakePlaceSlotPlusTwo) {
    ShipScene t({.equipped = {{"gunA", 2}, {"gunB", 0}, {"gunC", 3}, {"gunD", 1}}});
    // The specials hold places 0 and 1, and the rest are ordered by slot, not by the order given.
    // The weapon in slot 0 starts as primary, active and previous at once.
    EXPECT_EQ(t.Places(),
              (std::vector<std::string>{"escape", "stunned", "gunB", "gunD", "gunA", "gunC"}));
    EXPECT_EQ(t.ship->primaryWeapon->myName, "gunB");
    EXPECT_EQ(t.Active(), "gunB");
    EXPECT_EQ(t.ship->prevWeapon->myName, "gunB");
    for (const auto& w : t.ship->weaponsList)
        EXPECT_EQ(w->enabled(), w == t.ship->activeWeapon) << w->myName;
    ASSERT_TRUE(t.arena->sm);
    EXPECT_EQ(t.arena->sm.get(), t.ship);
    EXPECT_EQ(t.arena->player.get(), &t.ship->gameObject());
    EXPECT_EQ(t.ship->maxHealth, 10.0f);
}

TEST(ShipWeaponsTest, UncreatableWeaponClassLeavesTheShipWithItsSpecials) {
    ShipScene t({.equipped = {{"gunA", 0}}},
                [](soul::StatsHolder& s) { s.weaponsDict["gunA"].type = "NoSuchWeaponClass"; });
    EXPECT_EQ(t.Places(), (std::vector<std::string>{"escape", "stunned"}));
    EXPECT_FALSE(t.ship->activeWeapon);
    t.fx.Frames(2);  // no weapon to idle: nothing breaks
    // From place 0 a forward step reaches "stunned" at place 1. The next step finds no ordinary
    // weapon and must stay put.
    t.ship->SwitchWeapons("escape");
    t.ship->CycleWeapons(true);
    EXPECT_EQ(t.Active(), "stunned");
    t.ship->CycleWeapons(true);  // nothing to wrap to
    EXPECT_EQ(t.Active(), "stunned");
}

TEST(ShipWeaponsTest, CyclingWrapsAndSkipsTheSpecials) {
    ShipScene t({.equipped = {{"gunA", 0}, {"gunB", 1}, {"gunC", 2}}});
    t.ship->CycleWeapons(false);
    EXPECT_EQ(t.Active(), "gunC");
    t.ship->CycleWeapons(true);
    EXPECT_EQ(t.Active(), "gunA");
    t.ship->CycleWeapons(true);
    EXPECT_EQ(t.Active(), "gunB");
    // prevWeapon follows ordinary weapons only. It remains "gunB" below, even after switches
    // through both specials.
    EXPECT_EQ(t.ship->prevWeapon->myName, "gunA");

    t.ship->SwitchWeapons("stunned");
    t.ship->CycleWeapons(false);
    EXPECT_EQ(t.Active(), "stunned");
    t.ship->SwitchWeapons("escape");
    t.ship->CycleWeapons(true);
    EXPECT_EQ(t.Active(), "stunned");
    EXPECT_EQ(t.ship->prevWeapon->myName, "gunB");

    // An unknown name keeps activeWeapon as it was but leaves every weapon disabled, so
    // activeWeapon alone does not show that a weapon is running.
    t.ship->SwitchWeapons("no such weapon");
    EXPECT_EQ(t.Active(), "stunned");
    for (const auto& w : t.ship->weaponsList) EXPECT_FALSE(w->enabled()) << w->myName;
}

TEST(ShipDeathTest, DiesOnceAtExactlyZero) {
    ShipScene t;
    t.ship->InflictDamage(vec2(1, 0), 24.99f);
    EXPECT_FALSE(ShipMain::dead);
    // The first hit leaves 10 - 24.99 x 0.4 = 0.004, and this one costs 0.01, so the overshoot is
    // cut off at 0. The dead flag is set within the call, while the burst and the disabled parts
    // come later from the death routine.
    t.ship->InflictDamage(vec2(1, 0), 0.01f / 0.4f);
    EXPECT_FLOAT_EQ(t.ship->health(), 0.0f);
    EXPECT_TRUE(ShipMain::dead);
    t.fx.Step(1.5f);  // through the freeze frame and the death routine
    EXPECT_EQ(t.deathBursts, 1);
    EXPECT_TRUE(t.Playing("death"));
    EXPECT_FALSE(t.ship->myColl->enabled());
    EXPECT_FALSE(t.ship->mySR->enabled());
    t.ship->InflictDamage(vec2(1, 0), 10.0f);
    t.fx.Step(1.5f);
    EXPECT_EQ(t.deathBursts, 1);
    EXPECT_EQ(t.ship->health(), 0.0f);
}

TEST(ShipDeathTest, DeathWhileGrippedStopsTheScream) {
    ShipScene t;
    // A grip damage of 100 adds 100 x 0.1 x 0.4 = 4 health per tick, so three ticks are enough to
    // kill from a full bar.
    auto& g = t.Gripper(vec2(0.5f, 0), 1.0f, 100.0f, true);
    t.fx.Frames(1);
    t.ship->setGrip(g.gameObject());
    EXPECT_TRUE(t.Playing("screaming"));
    t.fx.Step(6.0f);
    EXPECT_TRUE(ShipMain::dead);
    EXPECT_FALSE(t.ship->gripped);
    EXPECT_FALSE(t.Playing("screaming"));
    EXPECT_EQ(t.deathBursts, 1);
}

TEST(ShipTimeSheildTest, SlowsOnlyWhenFreeAndStopsAtDeath) {
    ShipScene t;
    soul::ShipTimeSheild& sheild = *t.ship->timeSheild;
    t.tm->StartTimeOverride(0.5f, 2);
    sheild.Activate();
    EXPECT_FALSE(sheild.active);  // a higher holder keeps the time scale
    t.tm->EndTimeOverride(2);
    sheild.Activate();
    EXPECT_TRUE(sheild.active);
    EXPECT_FLOAT_EQ(Time::timeScale, 0.3f);
    sheild.Deactivate();
    t.fx.Frames(1);
    EXPECT_FLOAT_EQ(Time::timeScale, 1.0f);

    sheild.Activate();
    t.ship->InflictDamage(vec2(0), 100.0f);
    EXPECT_FALSE(sheild.active);
    EXPECT_FALSE(sheild.enabled());
}

TEST(ShipBetaTest, InvincibilityKeyOnlyInABetaBuild) {
    for (bool beta : {false, true}) {
        SCOPED_TRACE(beta ? "beta" : "release");
        ShipScene t;
        // Set before the first key press, since the key is only obeyed when this flag is on. The
        // second press then switches invincibility back off in a beta build and still does nothing
        // in a release one.
        t.stats->betaBuild = beta;
        t.fx.PressKey(Key::I);
        t.fx.Frames(2);
        EXPECT_EQ(t.ship->invinsible, beta);
        t.fx.PressKey(Key::I);
        t.fx.Frames(2);
        EXPECT_FALSE(t.ship->invinsible);
    }
}

}  // namespace
