#include <gtest/gtest.h>

#include <string>

#include "content/art/NeonCorner.h"
#include "content/art/NeonWallBar.h"
#include "content/scenes/BossWaveScenes.h"
#include "content/scenes/GameSceneSkeleton.h"
#include "economy/PowerUpSpawner.h"
#include "menus/PauseButton.h"
#include "platform/core/Core.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/store/TempFolder.h"
#include "presentation/CamController.h"
#include "presentation/CamShake.h"
#include "run/BaseWave.h"
#include "run/EventController.h"
#include "run/GameChanger.h"
#include "run/WaveManager.h"
#include "ship/ShipMain.h"
#include "state/StatsHolder.h"
#include "support/GameContent.h"
#include "support/SceneFixture.h"

namespace soul::test {
namespace {

using namespace platform;

/// The program's start-up as far as scenes need it: the save store, sound, the assets, the content.
class ScenesTest : public ::testing::Test {
  protected:
    ScenesTest() { StartGameContent(fx, dir.path()); }
    // The holder survives scene loads, as the retry test below shows, so it has to be dropped by
    // hand or the next test would start with this one's state.
    ~ScenesTest() override { StatsHolder::instance.reset(); }

    // Declared before the fixture, so it is destroyed after it: the folder handed to the content
    // outlives the engine that uses it.
    TempFolder dir;
    SceneFixture fx;
};

TEST_F(ScenesTest, GameScenesBuildTheArenaAndRigAndRunFiveSecondsQuietly) {
    for (const std::string name : {"Section1", "Sandbox"}) {
        // Opened before the load and anew for each scene, so messages from building the scene
        // count too and are blamed on the right name.
        Debug::Capture log;
        fx.engine().LoadSceneNow(name);
        fx.Step(5.0f);
        for (const LogEntry& e : log.entries()) {
            EXPECT_EQ(e.level, LogLevel::Info) << name << ": " << e.text;
        }

        GameChanger* gc = GameChanger::instance.get();
        ASSERT_TRUE(gc) << name;
        for (Transform* wall :
             {gc->topWall.get(), gc->botWall.get(), gc->leftWall.get(), gc->rightWall.get()}) {
            ASSERT_TRUE(wall) << name;
            EXPECT_EQ(wall->gameObject().tag, "WALL");
            auto* box = wall->gameObject().GetComponent<BoxCollider2D>();
            ASSERT_TRUE(box);
            EXPECT_FALSE(box->isTrigger());
        }
        ASSERT_TRUE(gc->battleGround);
        EXPECT_TRUE(gc->battleGround->isTrigger());
        EXPECT_EQ(gc->battleGround->gameObject().tag, "BATTLEGROUND");
        // Sandbox changes its size as it runs, so after five seconds this also asks that the
        // trigger keeps up with the arena.
        EXPECT_EQ(gc->battleGround->size(), vec2(gc->width, gc->height));
        EXPECT_TRUE(gc->camCont);
        EXPECT_TRUE(gc->camShaker);
        EXPECT_EQ(CamController::instance.get(), gc->camCont.get());

        // Camera inside the shake object inside the rig, drawing at the controller's size.
        Camera* cam = Camera::main();
        ASSERT_TRUE(cam);
        EXPECT_EQ(cam->gameObject().tag, "MainCamera");
        EXPECT_EQ(cam->transform().parent(), &gc->camShaker->transform());
        EXPECT_EQ(gc->camShaker->transform().parent(), &gc->camCont->transform());
        EXPECT_FLOAT_EQ(cam->orthographicSize, gc->camCont->currentCamSize);
        EXPECT_TRUE(StatsHolder::instance) << name;
    }
}

TEST_F(ScenesTest, OnlyTheEndlessRunHandsOutPowerUps) {
    for (const std::string name : {"Endless", "Section1"}) {
        fx.engine().LoadSceneNow(name);
        fx.Frames(1);
        // Both sides are booleans, so one line demands a spawner in Endless and forbids one in
        // Section1.
        EXPECT_EQ(FindObjectOfType<PowerUpSpawner>() != nullptr, name == "Endless") << name;
    }
}

TEST_F(ScenesTest, Section1StandsAt21By12WithTheWallsOnItsLines) {
    fx.engine().LoadSceneNow("Section1");
    fx.Step(1.0f);
    GameChanger& gc = *GameChanger::instance;
    EXPECT_EQ(gc.thisChapter, 1);
    EXPECT_FLOAT_EQ(gc.width, 21);
    EXPECT_FLOAT_EQ(gc.height, 12);
    // The arena is centred on the origin, so each wall stands at half the size: 12 / 2 = 6 up and
    // 21 / 2 = 10.5 to the right.
    EXPECT_EQ(vec2(gc.topWall->position()), vec2(0, 6));
    EXPECT_EQ(vec2(gc.rightWall->position()), vec2(10.5f, 0));
    // A 21 x 12 arena fits inside the view: the camera rests on the origin.
    EXPECT_NEAR(gc.camCont->transform().position().x, 0, 1e-4f);
    EXPECT_NEAR(gc.camCont->transform().position().y, 0, 1e-4f);
}

TEST_F(ScenesTest, StartingStraightInAGameSceneMakesOnePersistentState) {
    fx.engine().LoadSceneNow("Section1");
    fx.Frames(1);
    StatsHolder* first = StatsHolder::instance.get();
    ASSERT_TRUE(first);
    fx.engine().LoadSceneNow("Section1");  // a retry
    fx.Frames(1);
    // The same address means that the first holder lived through the reload; the count then rules
    // out a second one made by the reloaded scene.
    EXPECT_EQ(StatsHolder::instance.get(), first);
    EXPECT_EQ(FindObjectsOfType<StatsHolder>().size(), 1u);
}

TEST_F(ScenesTest, SandboxSlidesThroughSizesWithTheCameraInsideTheWalls) {
    fx.engine().LoadSceneNow("Sandbox");
    fx.Frames(1);
    ASSERT_TRUE(soul::ShipMain::instance);
    EXPECT_EQ(GameChanger::instance->camCont->ship.get(), &soul::ShipMain::instance->gameObject())
        << "the camera follows the stand-in ship";
    // The ship holds still without a weapon to fly it: this is about the walls and the camera.
    soul::ShipMain::instance->activeWeapon.reset();
    // Starting from 0 makes the first frame count as a change, so the five asked for at the end
    // mean at least four new widths after the first.
    float lastWidth = 0;
    int changes = 0;
    for (int i = 0; i < 20 * 60; ++i) {
        fx.Frames(1);
        GameChanger& gc = *GameChanger::instance;
        if (gc.width != lastWidth) ++changes, lastWidth = gc.width;
        const CamController& cc = *gc.camCont;
        // The camera's goal never shows past a wall where the view fits between them (the
        // camera itself trails its goal while the walls close in).
        const float right = gc.rightWall->position().x, left = gc.leftWall->position().x;
        const float top = gc.topWall->position().y, bot = gc.botWall->position().y;
        // The arena's set width and the walls' present distance differ while the walls slide, so
        // both must have room for the view. With a half-width of 10 both must reach 20; below that
        // no camera goal could keep both edges inside.
        if (gc.width >= 2 * cc.horizExtent && right - left >= 2 * cc.horizExtent) {
            EXPECT_LE(cc.xTarg + cc.horizExtent, right + 1e-3f) << i;
            EXPECT_GE(cc.xTarg - cc.horizExtent, left - 1e-3f) << i;
        }
        if (gc.height >= 2 * cc.vertExtent && top - bot >= 2 * cc.vertExtent) {
            EXPECT_LE(cc.yTarg + cc.vertExtent, top + 1e-3f) << i;
            EXPECT_GE(cc.yTarg - cc.vertExtent, bot - 1e-3f) << i;
        }
        // The marker the camera follows stays in the picture, sliding walls or not.
        const vec3 v =
            Camera::main()->WorldToViewportPoint(FindWithTag("PLAYER")->transform().position());
        // Viewport coordinates run from 0 to 1 across the picture, so the marker keeps 3 % clear
        // of every edge.
        EXPECT_TRUE(v.x > 0.03f && v.x < 0.97f && v.y > 0.03f && v.y < 0.97f)
            << "frame " << i << ": marker at viewport " << v.x << ", " << v.y;
    }
    EXPECT_GE(changes, 5);
    // The solid walls moved with their lines.
    const GameChanger& gc = *GameChanger::instance;
    const float right = gc.rightWall->position().x, top = gc.topWall->position().y;
    // At 10.5, the line of a 21 wide arena, the probe below would also hit a collider that had
    // never moved, so the run has to end at another width.
    ASSERT_NE(right, 10.5f);
    // The probe lies half a unit outside the wall's line, so the solid body has to reach outwards
    // from the line the wall is placed on.
    Collider2D* hit = Physics2D::OverlapPoint(vec2(right + 0.5f, 0));
    ASSERT_TRUE(hit);
    EXPECT_EQ(&hit->gameObject(), &gc.rightWall->gameObject());
    hit = Physics2D::OverlapPoint(vec2(0, top + 0.5f));
    ASSERT_TRUE(hit);
    EXPECT_EQ(&hit->gameObject(), &gc.topWall->gameObject());
}

// Wall bars and corner pieces are additive light: an overlap shows as a bright line and a
// gap as a dark one, at every size the arena slides through.
TEST_F(ScenesTest, WallBarsEndExactlyWhereTheCornerPiecesBegin) {
    fx.engine().LoadSceneNow("Sandbox");
    for (int step = 0; step < 12; ++step) {
        // Twelve steps of 1.7 s cover 20.4 s, which catches the walls at different sizes rather
        // than at one resting place.
        fx.Step(1.7f);
        std::vector<std::pair<vec2, vec2>> bars, corners;
        for (SpriteRenderer* sr : FindObjectsOfType<SpriteRenderer>()) {
            vec2 lo, hi;
            // lo and hi are not initialised, so they may be used only after GetBounds has reported
            // success.
            if (!sr->GetBounds(lo, hi)) continue;
            if (sr->gameObject().GetComponent<NeonWallBar>()) bars.emplace_back(lo, hi);
            if (sr->gameObject().GetComponent<NeonCorner>()) corners.emplace_back(lo, hi);
        }
        // The loops below would pass without checking anything if a list were empty, so the counts
        // are asserted first.
        ASSERT_EQ(bars.size(), 8u);  // glow and core on each of four walls
        ASSERT_EQ(corners.size(), 8u);
        for (const auto& [lo, hi] : bars) {
            // A bar from (-9, 5.9) to (9, 6.1) is 18 wide and 0.2 high, so axis is 0 (x) and 1 -
            // axis picks y, the direction of its thickness. The same code then serves upright
            // bars.
            const int axis = hi.x - lo.x > hi.y - lo.y ? 0 : 1;  // the bar runs along it
            bool endsLo = false, endsHi = false;
            for (const auto& [clo, chi] : corners) {
                // A corner belongs to this bar's line if it covers the bar's whole thickness; the
                // corners at the opposite wall drop out here.
                const bool sameLine =
                    clo[1 - axis] <= lo[1 - axis] + 1e-3f && chi[1 - axis] >= hi[1 - axis] - 1e-3f;
                if (!sameLine) continue;
                // Two spans overlap when each starts before the other ends. The tolerance lets
                // them touch: with the bar ending at 9, a corner from 8.9995 passes and one from
                // 8.99 fails.
                EXPECT_FALSE(clo[axis] < hi[axis] - 1e-3f && chi[axis] > lo[axis] + 1e-3f)
                    << "a corner overlaps a bar at step " << step;
                // One corner can meet one end only, so the two flags are gathered over all
                // corners. Touching means within 0.001 on either side, which catches gaps as well.
                endsLo = endsLo || std::fabs(chi[axis] - lo[axis]) < 1e-3f;
                endsHi = endsHi || std::fabs(clo[axis] - hi[axis]) < 1e-3f;
            }
            EXPECT_TRUE(endsLo && endsHi) << "a bar does not end on a corner, step " << step;
        }
    }
}

TEST_F(ScenesTest, EscapeOpensThePauseMenuInEveryGameSceneAndNoLongerQuits) {
    for (const std::string name : {"Sandbox", "Section1", "PoolsDemo"}) {
        // The quit request is static and is not tied to a scene, so it is cleared before each
        // round, and once more after the last for the tests that follow.
        Application::Reset();
        fx.engine().LoadSceneNow(name);
        fx.Frames(2);
        ASSERT_TRUE(PauseButton::instance) << name;
        // The round before left its game paused, so this also shows that a newly loaded scene does
        // not inherit the pause.
        EXPECT_FALSE(PauseButton::instance->paused) << name;
        fx.PressKey(Key::Escape);
        fx.Frames(1);
        EXPECT_FALSE(Application::quitRequested()) << name;
        EXPECT_TRUE(PauseButton::instance->paused) << name;
        EXPECT_TRUE(PauseButton::instance->pauseMenu->activeSelf()) << name;
    }
    Application::Reset();
}

// Every story chapter has a scene straight to its boss wave, and it starts that wave (the
// plan's last) as the title card ends, with no other wave before it.
TEST_F(ScenesTest, EveryChaptersBossWaveSceneStartsItsRunAtTheBossWave) {
    ASSERT_EQ(BossWaveScenes().size(), 5u);
    for (const std::string& name : BossWaveScenes()) {
        SCOPED_TRACE(name);
        fx.engine().LoadSceneNow(name);
        fx.Step(10.0f);
        ASSERT_EQ(fx.scene().name(), name);
        const EventController& ec = *EventController::instance;
        ASSERT_TRUE(ec.wm && ec.wm->bossWave);
        EXPECT_EQ(ec.waveNumber, static_cast<int>(ec.wm->thisRun.size()));
        EXPECT_EQ(ec.wm->thisRun.back().myWave.get(), ec.wm->bossWave.get());
        EXPECT_EQ(FindGameObject("Tutorial"), nullptr);
    }
}

TEST(ArenaValuesTest, EveryFaultNamesTheFileAndTheValue) {
    TempFolder dir;
    const std::string path = dir / "arena.json";
    // Loads the text as a table and returns the error message, or an empty string if it loaded.
    // Every call writes over the same file, so the path in the messages stays the same; exceptions
    // of other types pass through and fail the test.
    auto faultOf = [&](const std::string& text) {
        dir.Write("arena.json", text);
        try {
            ArenaValues::Load(path);
        } catch (const ContentError& e) {
            return std::string(e.what());
        }
        return std::string();
    };
    const std::string camera = R"("camera": {"flwSpeed": 10, "zoomSpeed": 3, "camSize": 7})";
    const std::string good = R"({"wallMoveSpeed": 10, )" + camera +
                             R"(, "wallColor": [0, 1, 1, 1], "parallax": [
        {"kind": "stars", "distance": -9, "tile": 8, "seed": 1, "color": [1, 1, 1, 1]}]})";
    // The sound table has to load first: otherwise the faults found below could come from the
    // parts that the cases share with it.
    EXPECT_EQ(faultOf(good), "");
    struct Case {
        std::string text;
        std::vector<std::string> expected;
    };
    // Most tables carry several faults at once, and each expected text is searched for separately,
    // so the loader must collect its faults instead of stopping at the first.
    const Case cases[] = {
        // The starting size is the arena controller's, not a table value.
        {R"({"wallMoveSpeed": "fast", "startWidth": -21, "startHeight": 0, "wallColor": [2, 0, 0, 1],
             "parallax": []})",
         {"wallMoveSpeed: must be a number", "startWidth: unknown field",
          "startHeight: unknown field", "camera: missing",
          "wallColor: must be four numbers from 0"}},
        {R"({"wallMoveSpeed": 0, )" + camera + R"(, "wallColor": [1, 1, 1], "parallax": [
             {"kind": "dust", "distance": "far", "tile": -1, "color": [1, 1, 1, 1]}, 3]})",
         {"wallMoveSpeed: must be above 0", "wallColor: must be a list of 4 numbers",
          "parallax[0].kind: must be 'stars' or 'grid', not 'dust'",
          "parallax[0].distance: must be a number", "parallax[0].tile: must be above 0",
          "parallax[1]: must be an object"}},
        {R"({"wallMoveSpeed": 10, "camera": {"camSize": -7}})",
         {"camera.camSize: must be above 0", "camera.flwSpeed: missing", "parallax: missing"}},
        {"{\"wallMoveSpeed\": ", {"is not valid JSON (line 1, column 19)"}},
    };
    for (const Case& c : cases) {
        const std::string fault = faultOf(c.text);
        for (const std::string& e : c.expected) {
            // The path is part of the searched text, so it has to stand before each fault and not
            // just once at the head of the message. In the cut-off table the text is 18 characters
            // long, which puts the error at column 19.
            EXPECT_NE(fault.find(path + ": " + e), std::string::npos) << c.text << "\n" << fault;
        }
    }
    const std::string missing = dir / "none.json";
    EXPECT_THROW(
        {
            try {
                ArenaValues::Load(missing);
            } catch (const ContentError& e) {
                EXPECT_NE(std::string(e.what()).find(missing + ": cannot be read"),
                          std::string::npos);
                // EXPECT_THROW has to see the exception itself, so it is passed on once its text
                // has been checked.
                throw;
            }
        },
        ContentError);
}

}  // namespace
}  // namespace soul::test
