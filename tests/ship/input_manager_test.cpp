#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ship/ActiveWeapon.h"
#include "ship/InputTestScene.h"

namespace {

using namespace platform;
using soul::test::ClickCounter;
using soul::test::InputScene;
using Log = std::vector<std::string>;

TEST(InputManagerTest, AFingerOnAHudButtonNeverReachesTheWeaponWhileAnotherOnTheArenaDoes) {
    InputScene t;
    GameObject& button = t.fx.Create("button");
    // The layer and the collider make this object count as a HUD button; without them the touch
    // would be taken for one on the arena.
    button.SetLayer(LayerMask::NameToLayer("hud"));
    button.transform().SetPosition(vec3(6, 3, 0));
    button.AddComponent<CircleCollider2D>().SetRadius(0.6f);
    auto& counter = button.AddComponent<ClickCounter>();
    t.fx.Frames(1);

    t.fx.TouchDown(1, t.Screen({6, 3}));
    t.fx.Frames(1);
    EXPECT_EQ(counter.clicks, 1);
    t.fx.TouchDown(2, t.Screen({-3, 1}));
    t.fx.TouchMove(1, t.Screen({6.2f, 3}));
    t.fx.Frames(1);
    t.fx.TouchMove(1, t.Screen({6.1f, 3}));
    t.fx.TouchMove(2, t.Screen({-3, 2}));
    t.fx.Frames(1);
    // The button's finger lifts first: the arena finger keeps holding.
    t.fx.TouchUp(1, t.Screen({6.1f, 3}));
    t.fx.Frames(1);
    t.fx.TouchUp(2, t.Screen({-3, 2}));
    t.fx.Frames(1);
    // Only finger 2 shows up here: its landing is the tap, its move the first hold, the frame in
    // which finger 1 lifts the second, and its own lift the up.
    EXPECT_EQ(t.Rec("gunA").log, (Log{"tap", "hold", "hold", "up"}));
    EXPECT_EQ(counter.clicks, 1);
    EXPECT_EQ(t.Rec("gunA").goodClicks, 1);
}

TEST(InputManagerTest, TapHoldsEveryFrameThenReleasesAndACancelKeepsHolding) {
    InputScene t;
    t.fx.TouchDown(1, t.Screen({2, 2}));
    t.fx.Frames(3);  // began, then two stationary frames
    t.fx.TouchMove(1, t.Screen({3, 2}));
    t.fx.Frames(1);
    t.fx.TouchUp(1, t.Screen({3, 2}));
    t.fx.Frames(2);
    // The tap frame logs no hold. Two still frames and one moving frame give three, and the frame
    // after the release adds nothing.
    EXPECT_EQ(t.Rec("gunA").log, (Log{"tap", "hold", "hold", "hold", "up"}));

    t.Rec("gunA").log.clear();
    t.fx.TouchDown(2, t.Screen({1, 1}));
    t.fx.Frames(1);
    t.fx.TouchCancel(2);
    t.fx.Frames(2);
    // The cancelled touch logs one more hold in its last frame and no "up"; the second frame has
    // no touch left to report.
    EXPECT_EQ(t.Rec("gunA").log, (Log{"tap", "hold"}));
}

TEST(InputManagerTest, DryTapPushesAlongTheOldFacingThenTurnsAndStopsTheFrame) {
    InputScene t({{{"dry", 0}}});
    soul::BaseWeapon& dry = *t.ship->activeWeapon;
    dry.ammo = 0;
    t.fx.TouchDown(1, t.Screen({4, 0}));
    t.fx.TouchDown(2, t.Screen({-4, 0}));  // not handled: the dry tap ends the frame
    t.fx.Frames(1);
    EXPECT_TRUE(t.Playing("dryfire"));
    // Pushed up (its facing before the tap), then turned to the tap on its right.
    EXPECT_NEAR(t.ship->myRB->velocity().y, 7.0f, 1e-3f);
    EXPECT_NEAR(t.ship->transform().up().x, 1.0f, 1e-3f);
    // A tap on an empty weapon is dealt with before GoodClick, so not even "tap" is logged, and
    // the second finger adds nothing either.
    EXPECT_TRUE(t.Rec("dry").log.empty());
}

TEST(InputManagerTest, NoTouchIsHandledWhilePausedOrDead) {
    InputScene t;
    t.arena->paused = true;
    t.fx.Tap(t.Screen({1, 1}));
    t.arena->paused = false;
    // This flag is static, so it must be put back after the tap or it would carry over into later
    // tests. The pause is lifted first, so each tap meets just one obstacle.
    soul::ShipMain::dead = true;
    t.fx.Tap(t.Screen({1, 1}));
    soul::ShipMain::dead = false;
    EXPECT_TRUE(t.Rec("gunA").log.empty());
}

TEST(InputManagerTest, KeysOneToFourPickTheWeaponOfTheirSlotAndAnEmptySlotDoesNothing) {
    InputScene t({{{"gunA", 0}, {"gunB", 1}, {"gunC", 2}}});
    t.AddButtons({{"gunA", 0}, {"gunB", 1}, {"gunC", 2}});
    // Keys count from 1 and slots from 0, so Alpha3 picks slot 2, which holds gunC.
    t.fx.PressKey(Key::Alpha3);
    t.fx.Frames(1);
    EXPECT_EQ(t.Active(), "gunC");
    t.fx.PressKey(Key::Alpha4);  // nothing equipped there
    t.fx.Frames(1);
    EXPECT_EQ(t.Active(), "gunC");
    t.fx.PressKey(Key::Alpha1);
    t.fx.Frames(1);
    EXPECT_EQ(t.Active(), "gunA");
    // The rings follow the switch.
    for (const auto& b : t.hud->weapons) {
        // Checks every button, so a ring left lit on the previous weapon fails as surely as an
        // unlit one on gunA.
        EXPECT_EQ(b->active, b->myName == "gunA") << b->myName;
    }
}

TEST(InputManagerTest, TheWheelStepsThroughTheWeaponsOneStepAFrame) {
    InputScene t({{{"gunA", 0}, {"gunB", 1}, {"gunC", 2}}});
    Input::PushMouseWheel(vec2(0, 1));
    t.fx.Frames(1);
    EXPECT_EQ(t.Active(), "gunB");
    Input::PushMouseWheel(vec2(0, 3));  // a fast spin is still one step
    t.fx.Frames(1);
    EXPECT_EQ(t.Active(), "gunC");
    Input::PushMouseWheel(vec2(0, -1));
    t.fx.Frames(1);
    // The sign of the wheel gives the direction: up moved from gunA to gunB to gunC, and down goes
    // back to gunB.
    EXPECT_EQ(t.Active(), "gunB");
}

TEST(InputManagerTest, NeitherKeysNorWheelNorButtonsFreeAStunnedOrGrippedShip) {
    InputScene t({{{"gunA", 0}, {"gunB", 1}}});
    t.AddButtons({{"gunA", 0}, {"gunB", 1}});
    t.ship->Stun(vec2(3, 0), 5.0f, 1.0f, 0.0f);
    // An assert, because the checks below would prove nothing if the stun had not taken hold.
    ASSERT_EQ(t.Active(), soul::ShipMain::kStunned);
    t.fx.PressKey(Key::Alpha2);
    Input::PushMouseWheel(vec2(0, 1));
    t.fx.Frames(2);
    EXPECT_EQ(t.Active(), soul::ShipMain::kStunned);
    // A direct call still changes weapons while the ship is stunned; it is the player's controls
    // that are refused. This sets up the gripped case for the button click.
    t.ship->SwitchWeapons(soul::ShipMain::kEscape);
    t.hud->ButtonOfSlot(1)->clicked();
    EXPECT_EQ(t.Active(), soul::ShipMain::kEscape);
}

TEST(InputManagerTest, TheSelectionSlowsAndZoomsAndAnArenaTapEndsItAndGivesTheShieldBack) {
    InputScene t({{{"gunA", 0}, {"gunB", 1}}});
    t.AddButtons({{"gunA", 0}, {"gunB", 1}});
    GameObject& activeButton = t.fx.Create("active");
    activeButton.transform().SetParent(&t.hud->transform());
    auto& active = activeButton.AddComponent<soul::ActiveWeapon>();
    active.clicked();
    EXPECT_TRUE(t.hud->selecting);
    EXPECT_TRUE(t.ship->overrideTimeSheild);
    EXPECT_FLOAT_EQ(Time::timeScale, 0.05f);
    EXPECT_FLOAT_EQ(t.camCont->targetCamSize, 4.0f);
    // The button that is not the active weapon's comes out to the first slot.
    soul::InActiveWeapon* b = t.hud->ButtonOfSlot(1);
    EXPECT_EQ(b->mySlot, t.hud->weaponSlots[0]);
    // The collider is checked only after this step, which gives the button time to come out. The
    // same wait follows the closing tap below.
    t.fx.Step(0.5f);
    EXPECT_TRUE(b->myCollider->enabled());

    t.fx.Tap(t.Screen({-2, 2}));
    EXPECT_FALSE(t.hud->selecting);
    EXPECT_FALSE(t.ship->overrideTimeSheild);
    EXPECT_FLOAT_EQ(Time::timeScale, 1.0f);
    EXPECT_FLOAT_EQ(t.camCont->targetCamSize, 5.0f);
    t.fx.Step(0.5f);
    EXPECT_FALSE(b->myCollider->enabled());

    // Closed again by its own button, the time shield is given back as well.
    active.clicked();
    // The click before this one opens the selection and this one closes it, with no frame in
    // between.
    active.clicked();
    t.fx.Frames(1);
    EXPECT_FALSE(t.hud->selecting);
    EXPECT_FALSE(t.ship->overrideTimeSheild);
    EXPECT_FLOAT_EQ(Time::timeScale, 1.0f);
}

// Picking a weapon is the end of choosing: the game must not stay slowed and zoomed, with the
// time shield held off, until the next touch on the arena.
TEST(InputManagerTest, PickingAWeaponEndsTheSelectionsSlowMotionZoomAndHoldAtOnce) {
    for (const bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "picked by its key" : "picked by a tap on its button");
        InputScene t({{{"gunA", 0}, {"gunB", 1}}});
        t.AddButtons({{"gunA", 0}, {"gunB", 1}});
        GameObject& activeButton = t.fx.Create("active");
        activeButton.transform().SetParent(&t.hud->transform());
        activeButton.AddComponent<soul::ActiveWeapon>().clicked();
        t.fx.Step(0.5f);  // the buttons come out
        ASSERT_FLOAT_EQ(Time::timeScale, 0.05f);
        soul::InActiveWeapon* b = t.hud->ButtonOfSlot(1);
        if (byKey) {
            t.fx.PressKey(Key::Alpha2);
            t.fx.Frames(1);
        } else {
            t.fx.Tap(t.Screen(vec2(b->transform().position())));
        }
        ASSERT_EQ(t.Active(), "gunB");
        EXPECT_TRUE(t.Rec("gunB").log.empty()) << "the pick is no shot";
        t.fx.Frames(1);
        EXPECT_FALSE(t.hud->selecting);
        EXPECT_FALSE(t.hud->selectPause);
        EXPECT_FALSE(t.ship->overrideTimeSheild);
        EXPECT_FLOAT_EQ(Time::timeScale, 1.0f);
        EXPECT_FLOAT_EQ(t.camCont->targetCamSize, 5.0f);
    }
}

TEST(InputManagerTest, EscapeAndALostFocusOpenThePause) {
    InputScene t;
    t.fx.PressKey(Key::Escape);
    t.fx.Frames(1);
    EXPECT_TRUE(t.pause->paused);
    // Closes the pause opened by the key, so the check after the focus change cannot pass on
    // leftover state.
    t.pause->Unpause();
    EXPECT_FALSE(t.pause->paused);
    t.fx.engine().ApplicationPause(true);
    // Regaining focus does not resume the game: the pause and its menu stay open.
    t.fx.engine().ApplicationPause(false);
    EXPECT_TRUE(t.pause->paused);
    EXPECT_TRUE(t.menu->activeSelf());
}

}  // namespace
