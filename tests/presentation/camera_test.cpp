/*
 * Runs the camera rig and its helpers in small built scenes and checks where they come to rest.
 * CamScene supplies an arena, a ship and a nested rig in which the controller moves the outer
 * object and the shake offsets an inner one, so following and shaking can be measured apart. Most
 * controller tests place the ship or a target, let the camera settle and compare its position with
 * limits worked out from the walls and the view. Others stop game time to show that following,
 * zooming, fading and shaking run on real time.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "PresentationTestSupport.h"
#include "platform/render/Camera.h"
#include "presentation/CamController.h"
#include "presentation/CamShake.h"
#include "presentation/CamSwitcher.h"
#include "presentation/Paralax.h"
#include "run/GameChanger.h"
#include "support/SceneFixture.h"
#include "support/TestArena.h"
#include "support/TestShip.h"

namespace {

using namespace platform;
using soul::CamController;
using soul::CamShake;
using soul::CamSwitcher;
using soul::GameChanger;
using soul::MusicManager;
using soul::Paralax;
using soul::ShipMain;
using soul::test::SceneFixture;

/// An arena at rest at `w` x `h`, the ship, and the camera rig: the controller,
/// the shake object inside it and the camera inside that. The camera sees 16:9, so at size 7
/// the view is about 24.9 x 14 units.
struct CamScene {
    SceneFixture fx;
    GameChanger* gc = nullptr;
    CamController* cc = nullptr;
    CamShake* shake = nullptr;
    Camera* cam = nullptr;
    ShipMain* sm = nullptr;
    GameObject* ship = nullptr;

    explicit CamScene(float w = 40, float h = 30) {
        fx.Build([&](Scene& s) {
            GameObject& rig = s.CreateObject("rig");
            rig.transform().SetPosition(vec3(0, 0, -10));
            cc = &rig.AddComponent<CamController>();
            cc->flwSpeed = 10;
            GameObject& sh = s.CreateObject("shake", &rig.transform());
            // The resting place of the shake object is local (0, 0, -10), the position the shake
            // tests expect it to return to.
            sh.transform().SetLocalPosition(vec3(0, 0, -10));
            shake = &sh.AddComponent<CamShake>();
            GameObject& camObj = s.CreateObject("camera", &sh.transform());
            camObj.tag = "MainCamera";
            cam = &camObj.AddComponent<Camera>();
            cc->mainCam = cam;
            sm = &soul::test::AddTestShip(s);
            ship = &sm->gameObject();
            gc = &s.CreateObject("arena").AddComponent<GameChanger>();
            soul::test::PlaceTestWalls(s, *gc, w, h);
        });
        // Asks for the size at which the walls already stand, so nothing slides until a test sets
        // other bounds.
        gc->SetBattleBounds(w, h);
    }

    // This is the controller's own position, above the shake object in the hierarchy, so shake
    // offsets do not show in it and z stays at -10.
    vec3 camPos() const { return cc->transform().position(); }
    // Three seconds at follow rate 10 leave practically nothing of the starting distance, so tests
    // can compare against the final position.
    void Settle() { fx.Step(3.0f); }
    // With a 16:9 view and size 7 this is about 12.44 units; half the height is the size itself.
    float halfWidth() const { return cam->aspect() * cc->currentCamSize; }
};

TEST(CamControllerTest, ArenaNarrowerThanTheViewKeepsTheCameraCentred) {
    CamScene c(21, 30);  // 21 wide against a view about 24.9 wide
    // The last position has y = 0, which the vertical check after the loop relies on.
    for (vec2 at : {vec2(9, 10), vec2(-10, -12), vec2(3, 0)}) {
        c.ship->transform().SetPosition(vec3(at, 0));
        c.Settle();
        EXPECT_NEAR(c.camPos().x, 0.0f, 1e-5f);
        EXPECT_NEAR(c.camPos().z, -10.0f, 1e-5f);
    }
    // Vertically it fits: the ship clamp and the walls apply.
    EXPECT_NEAR(c.camPos().y, 0.0f, 1e-4f);
    c.ship->transform().SetPosition(vec3(0, 14, 0));
    c.Settle();
    EXPECT_NEAR(c.camPos().y, 15 - 7, 1e-3f);  // top wall minus the half height
}

// Near a corner the two limits cannot both hold. The ship at x = 19.5 would keep the camera close
// to itself, but the right wall at 20 less the half width of 12.44 allows no more than about 7.56,
// and that is where it stops.
TEST(CamControllerTest, WallClampWinsOverTheShipClamp) {
    CamScene c(40, 30);
    c.ship->transform().SetPosition(vec3(19.5f, -14.5f, 0));
    c.Settle();
    EXPECT_NEAR(c.cc->rightBound, 20 - c.halfWidth(), 1e-4f);
    EXPECT_NEAR(c.camPos().x, 20 - c.halfWidth(), 1e-3f);
    EXPECT_NEAR(c.camPos().y, -15 + 7, 1e-3f);
}

TEST(CamControllerTest, WhileWallsSlideOutPastTheViewTheCameraStaysBetweenThem) {
    // The arena starts smaller than the view in both directions, and the ship stands off centre so
    // that any early pull towards it would show in x.
    CamScene c(21, 12);
    c.ship->transform().SetPosition(vec3(8, 0, 0));
    c.Settle();
    c.gc->SetBattleBounds(40, 30);
    // Early in the slide the arena is already wide enough but the walls are not yet apart
    // enough for the view: the limits cross, and the camera holds midway between the walls.
    for (int i = 0; i < 10; ++i) {  // the walls pass 12.44 apart from the centre at frame 12
        c.fx.Frames(1);
        EXPECT_NEAR(c.camPos().x, 0.0f, 1e-4f) << i;
    }
    // Once the walls rest at 20, the limit is about 7.56, a little short of the ship at x = 8.
    c.Settle();
    EXPECT_NEAR(c.camPos().x, 20 - c.halfWidth(), 1e-3f);  // on the ship, short of the wall
}

// The boss is 20 units to the left of the ship, yet the camera may leave the ship by just one unit
// on each axis here: 5 - 1 = 4 and 2 - 1 = 1.
TEST(CamControllerTest, DangerSwingsTheCameraFromTheBossToTheShipAndBack) {
    CamScene c(40, 30);
    GameObject& boss = c.fx.Create("boss");
    boss.transform().SetPosition(vec3(-15, 0, 0));
    c.ship->transform().SetPosition(vec3(5, 2, 0));
    c.fx.Frames(1);
    c.cc->SetTarget(&boss, 10);
    c.Settle();
    // The boss pulls the camera as far as the ship clamp lets it.
    EXPECT_NEAR(c.camPos().x, 4, 1e-3f);
    EXPECT_NEAR(c.camPos().y, 1, 1e-3f);
    c.sm->inDanger = true;  // stunned or gripped
    c.Settle();
    EXPECT_NEAR(c.camPos().x, 5, 1e-3f);
    EXPECT_NEAR(c.camPos().y, 2, 1e-3f);
    // Danger overrides the target without replacing it, so clearing the flag is enough to bring
    // the boss back into play.
    EXPECT_EQ(c.cc->target.get(), &boss);
    c.sm->inDanger = false;
    c.Settle();
    EXPECT_NEAR(c.camPos().x, 4, 1e-3f);
}

TEST(CamControllerTest, TargetThatIsGoneIsReplacedByTheShip) {
    CamScene c(40, 30);
    GameObject& boss = c.fx.Create("boss");
    boss.transform().SetPosition(vec3(-15, 0, 0));
    c.ship->transform().SetPosition(vec3(5, 2, 0));
    c.fx.Frames(1);
    c.cc->SetTarget(&boss, 10);
    // The target is destroyed while the controller still refers to it; the controller must notice
    // and take the ship instead of staying near the old place.
    Destroy(boss);
    c.Settle();
    EXPECT_EQ(c.cc->target.get(), c.ship);
    EXPECT_NEAR(c.camPos().x, 5, 1e-3f);
}

TEST(CamControllerTest, WithoutLockToShipTheCameraFollowsFreelyPastWallsAndShip) {
    CamScene c(40, 30);
    GameObject& heart = c.fx.Create("heart");
    // The point lies outside the walls at 20 and 15 and far from the ship, so either clamp would
    // keep the camera from reaching it. The target's z of 0 is not followed.
    heart.transform().SetPosition(vec3(-30, 25, 0));
    c.fx.Frames(1);
    c.cc->SetTarget(&heart, 10);
    c.cc->lockToShip = false;
    c.Settle();
    EXPECT_NEAR(c.camPos().x, -30, 1e-3f);
    EXPECT_NEAR(c.camPos().y, 25, 1e-3f);
    EXPECT_NEAR(c.camPos().z, -10, 1e-3f);
}

TEST(CamControllerTest, FollowAndZoomRunOnRealTimeWithTheFractionCapped) {
    CamScene c(40, 30);
    c.fx.Frames(1);
    // With the scale at zero, movement based on game time would be nil, so any change below comes
    // from real time.
    Time::timeScale = 0.0f;
    c.ship->transform().SetPosition(vec3(0.6f, 0, 0));
    c.cc->targetCamSize = 10;
    c.cc->zoomSpeed = 3;
    c.fx.Frames(1);
    // One sixtieth of a second at rate 10 covers a sixth of the way, time stopped or not.
    EXPECT_NEAR(c.cc->currentCamSize, 7 + 3 * 0.05f, 1e-4f);
    EXPECT_GT(c.camPos().x, 0.0f);
    EXPECT_FLOAT_EQ(c.cam->orthographicSize, c.cc->currentCamSize);
    // 200 / 60 is more than 3, but the fraction stops at 1, so the size lands on 10 instead of
    // shooting past it.
    c.cc->zoomSpeed = 200;
    c.fx.Frames(1);
    EXPECT_FLOAT_EQ(c.cc->currentCamSize, 10);
    EXPECT_FLOAT_EQ(c.cam->orthographicSize, 10);
}

TEST(CamControllerTest, SetTargetTempReturnsToTheShipAfterFourTenthsOfRealTime) {
    CamScene c(40, 30);
    GameObject& other = c.fx.Create("other");
    c.fx.Frames(1);
    Time::timeScale = 0.0f;
    c.cc->SetTargetTemp(&other, 3);
    EXPECT_EQ(c.cc->target.get(), &other);
    EXPECT_FLOAT_EQ(c.cc->flwSpeed, 3);
    // The two steps fall on either side of the 0.4 s limit: 0.35 s keeps the temporary target, and
    // 0.45 s in total has given it up and restored the follow speed of 10.
    c.fx.Step(0.35f);
    EXPECT_EQ(c.cc->target.get(), &other);
    c.fx.Step(0.1f);
    EXPECT_EQ(c.cc->target.get(), c.ship);
    EXPECT_FLOAT_EQ(c.cc->flwSpeed, 10);
}

TEST(CamControllerTest, SwitchToCreditsPausesFadesAndSwapsCameras) {
    CamScene c(40, 30);
    GameObject& credits = c.fx.Create("credits");
    credits.SetActive(false);
    Camera& creditCam = c.fx.Create("creditCam").AddComponent<Camera>();
    creditCam.SetEnabled(false);
    c.cc->cutScene = &credits;
    c.cc->creditCam = &creditCam;
    MusicManager& music = soul::test::AddMusic(c.fx.Create("music"), 1.0f);
    music.SetTrackVolumes(1.0f, 1.0f, 1.0f, 1.0f);
    c.gc->overrideMusicSwitcher = true;  // the last boss owns the music
    c.fx.Frames(1);
    c.cc->SwitchToCredits();
    EXPECT_TRUE(credits.activeSelf());
    EXPECT_TRUE(c.gc->paused);
    // The main camera's whole object is switched off, while the credit camera's object was active
    // all along and just has its component enabled.
    EXPECT_FALSE(c.cam->gameObject().activeSelf());
    EXPECT_TRUE(creditCam.enabled());
    // Every stem fades out at 10 per real second, game time stopped or not.
    Time::timeScale = 0.0f;
    // 0.05 s at 10 per second takes 0.5 off a volume of 1.
    c.fx.Step(0.05f);
    for (const auto* track :
         {&music.bassTrack, &music.melodyTrack, &music.metalTrack, &music.choirTrack}) {
        EXPECT_NEAR((*track)->volume, 0.5f, 0.02f);
    }
    // 0.11 s in total would take off 1.1, so an exact 0 shows that the fade stops there and does
    // not go negative.
    c.fx.Step(0.06f);
    for (const auto* track :
         {&music.bassTrack, &music.melodyTrack, &music.metalTrack, &music.choirTrack}) {
        EXPECT_EQ((*track)->volume, 0.0f);
    }
}

TEST(CamShakeTest, FullStrengthForThreeQuartersThenFadesAndResets) {
    CamScene c(40, 30);
    c.fx.Frames(1);
    const float magnitude = 0.5f;
    c.shake->StartShake(1.0f, magnitude);
    EXPECT_TRUE(c.shake->shaking);
    float elapsed = 1.0f / 60;  // the first step runs at once, on the last frame's time
    float strongest = 0.0f;
    float fadeShare = 0.0f;  // the largest offset over what the fade allows, late in the shake
    // Adding sixtieths builds up rounding error, and the small margin keeps a sum just under 1
    // from causing one more pass after the shake has ended.
    while (elapsed < 1.0f - 1e-4f) {
        const vec3 p = c.shake->transform().localPosition();
        const float peak = std::max(std::fabs(p.x), std::fabs(p.y));
        // Mirrors the expected fade: 1 up to 0.75 s, 0.5 at 0.875 s and 0 at 1 s.
        const float damper = 1.0f - std::clamp(4 * elapsed - 3, 0.0f, 1.0f);
        EXPECT_LE(peak, magnitude * damper + 1e-3f) << elapsed;
        EXPECT_EQ(p.z, -10.0f);
        if (elapsed <= 0.75f) strongest = std::max(strongest, peak);
        // Upper limits alone would also pass for a shake that is too weak, so this records how
        // near the offsets come to what is allowed. It ends at 0.95 s, where the damper is still
        // 0.2, to keep the division away from zero.
        if (elapsed >= 0.6f && elapsed <= 0.95f) {
            fadeShare = std::max(fadeShare, peak / (magnitude * damper));
        }
        if (elapsed >= 0.875f - 1e-4f) {
            EXPECT_LE(peak, magnitude / 2 + 1e-3f) << elapsed;
        }
        EXPECT_TRUE(c.shake->shaking);
        c.fx.Frames(1);
        elapsed += 1.0f / 60;
    }
    EXPECT_GT(strongest, 0.8f * magnitude);
    EXPECT_GT(fadeShare, 0.8f);
    c.fx.Frames(2);
    EXPECT_EQ(c.shake->transform().localPosition(), vec3(0, 0, -10));
    EXPECT_FALSE(c.shake->shaking);
}

// Each call runs its own shake, but they share one flag and one position. A false flag therefore
// means that some shake has ended, not that the object is still.
TEST(CamShakeTest, RunsOnRealTimeAndOverlapsWithoutCancelling) {
    CamScene c(40, 30);
    c.fx.Frames(1);
    Time::timeScale = 0.0f;
    c.shake->StartShake(1.0f, 0.5f);
    c.shake->StartShake(0.3f, 0.5f);
    c.fx.Step(0.4f);
    // The short one ended: it reset the flag while the long one still shakes.
    EXPECT_FALSE(c.shake->shaking);
    EXPECT_NE(c.shake->transform().localPosition(), vec3(0, 0, -10));
    c.fx.Step(0.7f);
    EXPECT_EQ(c.shake->transform().localPosition(), vec3(0, 0, -10));
}

TEST(CamShakeTest, ZeroDurationEndsAtOnce) {
    CamScene c(40, 30);
    // Starts away from the resting place, so the check proves that the call itself puts the object
    // back; no frame runs in between.
    c.shake->transform().SetLocalPosition(vec3(1, 1, -10));
    c.shake->StartShake(0.0f, 3.0f);
    EXPECT_FALSE(c.shake->shaking);
    EXPECT_EQ(c.shake->transform().localPosition(), vec3(0, 0, -10));
}

TEST(CamSwitcherTest, SwitchCamsShowsTheShopWithItsCamera) {
    SceneFixture fx;
    CamSwitcher* sw = nullptr;
    Camera *mainCam = nullptr, *shopCam = nullptr;
    GameObject *shop = nullptr, *console = nullptr;
    // Every object starts in the state opposite to the one expected after the switch, so no check
    // can pass without a change.
    fx.Build([&](Scene& s) {
        sw = &s.CreateObject("switcher").AddComponent<CamSwitcher>();
        mainCam = &s.CreateObject("main").AddComponent<Camera>();
        shopCam = &s.CreateObject("shopCam").AddComponent<Camera>();
        shopCam->SetEnabled(false);
        shop = &s.CreateObject("shop");
        shop->SetActive(false);
        console = &s.CreateObject("console");
        sw->mainCam = mainCam;
        sw->shopCam = shopCam;
        sw->shop = shop;
        sw->bfConsole = console;
    });
    EXPECT_EQ(CamSwitcher::instance.get(), sw);
    sw->SwitchCams();
    EXPECT_TRUE(shop->activeSelf());
    EXPECT_FALSE(console->activeSelf());
    EXPECT_FALSE(mainCam->enabled());
    EXPECT_TRUE(shopCam->enabled());
}

TEST(ParalaxTest, LayerMovesByItsDistanceOverMinusTen) {
    CamScene c(60, 50);
    Paralax* near = nullptr;
    Paralax* far = nullptr;
    for (auto [layer, distance] : {std::pair{&near, 2.0f}, std::pair{&far, -8.0f}}) {
        *layer = &c.fx.Create("layer").AddComponent<Paralax>();
        (*layer)->distance = distance;
    }
    // The camera settles at about x = 17.56, held by the wall at 30, and y = 10 on the ship. The
    // near layer then goes to about x = -3.51 and the far one to y = 8.
    c.ship->transform().SetPosition(vec3(20, 10, 0));
    c.Settle();
    const vec3 cam = c.camPos();
    // Guards against a camera that barely moved, where the products below would be close to zero
    // whatever the factor.
    ASSERT_GT(cam.x, 5.0f);
    // The distance is replaced by its factor: 2 / -10 = -0.2 and -8 / -10 = 0.8. That happens
    // once, since the value still holds after three seconds of frames.
    EXPECT_FLOAT_EQ(near->distance, -0.2f);
    EXPECT_FLOAT_EQ(far->distance, 0.8f);
    EXPECT_NEAR(near->transform().position().x, cam.x * -0.2f, 1e-4f);
    EXPECT_NEAR(far->transform().position().y, cam.y * 0.8f, 1e-4f);
    EXPECT_EQ(far->transform().position().z, 0.0f);
}

}  // namespace
