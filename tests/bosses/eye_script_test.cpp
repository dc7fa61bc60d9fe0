/*
 * Runs an eye and its pupil in small scenes at a fixed frame of 0.01 s and checks blinking,
 * turning, hiding and the pupil's pull toward the ship. EyeScene gives the eye an animator without
 * transitions, so a trigger the eye sets stays set until Record reads and clears it; the blink
 * tests compare the game times Record collects. The pupil tests build their own scenes and read
 * the pupil's world position after a single frame.
 */
#include <gtest/gtest.h>

#include <vector>

#include "bosses/EyeScript.h"
#include "bosses/PupilScript.h"
#include "platform/anim/Animator.h"
#include "platform/physics/Rigidbody2D.h"
#include "ship/ShipMain.h"
#include "support/SceneFixture.h"

namespace {

using namespace platform;
using soul::EyeScript;
using soul::PupilScript;
using soul::ShipMain;
using soul::test::SceneFixture;

/// The eye's parameters with no states to consume them, so the test reads what was set.
std::shared_ptr<const AnimatorController> EyeParameters() {
    static const auto controller = [] {
        AnimatorControllerBuilder b;
        b.Bool("excited").Trigger("blinkStart").Trigger("blinkEnd");
        b.State("still", nullptr);
        return b.Build();
    }();
    return controller;
}

// An eye with a pupil as its child, its references and blink times set by hand inside Build. The
// raw pointers lead into the scene that fx holds, so they are good only while this object lives.
struct EyeScene {
    SceneFixture fx{5, 0.01f};
    EyeScript* eye = nullptr;
    SpriteRenderer* pupil = nullptr;

    explicit EyeScene(bool blinker) {
        fx.Build([&](Scene& s) {
            GameObject& o = s.CreateObject("Eye");
            auto& rend = o.AddComponent<SpriteRenderer>();
            auto& anim = o.AddComponent<Animator>();
            anim.SetController(EyeParameters());
            pupil = &s.CreateObject("Pupil", &o.transform()).AddComponent<SpriteRenderer>();
            eye = &o.AddComponent<EyeScript>();
            eye->myRend = &rend;
            eye->pupilRend = pupil;
            eye->myEyeAnim = &anim;
            eye->isBlinker = blinker;
            // Equal bounds leave one possible wait, so the times are fixed: shut at 1.0, open at
            // 1.25, shut again at 2.25, open at 2.5.
            eye->minBlinkTime = 1.0f;
            eye->maxBlinkTime = 1.0f;
            eye->blinkLength = 0.25f;
        });
    }

    /// Game times at which each trigger was set, read (and cleared) after every frame.
    void Record(float realSeconds, std::vector<float>& starts, std::vector<float>& ends) {
        Animator& anim = *eye->myEyeAnim;
        // The half rounds to the nearest whole frame, since a plain cast would drop one whenever
        // the division lands just below a whole number: 1.1 s gives 110 frames.
        const int frames = static_cast<int>(realSeconds / fx.frameTime() + 0.5f);
        for (int i = 0; i < frames; ++i) {
            fx.Frames(1);
            if (anim.GetTrigger("blinkStart")) starts.push_back(Time::time);
            if (anim.GetTrigger("blinkEnd")) ends.push_back(Time::time);
            anim.ResetTrigger("blinkStart");
            anim.ResetTrigger("blinkEnd");
        }
    }
};

TEST(EyeScriptTest, AnEyeThatIsNoBlinkerNeverBlinks) {
    EyeScene t(false);
    std::vector<float> starts, ends;
    t.Record(20.0f, starts, ends);
    EXPECT_TRUE(starts.empty());
    EXPECT_TRUE(ends.empty());
}

TEST(EyeScriptTest, ABlinkerShutsAndOpensOnGameTimeAndStretchesInSlowMotion) {
    for (const float scale : {1.0f, 0.5f}) {
        EyeScene t(true);
        Time::timeScale = scale;
        const float start = Time::time;
        std::vector<float> starts, ends;
        // At scale 0.5 this is 5.05 real seconds, or 2.525 game seconds: just past the second
        // opening at 2.5 and well short of the next shutting at 3.5.
        t.Record(2.5f / scale + 0.05f, starts, ends);
        // The scale is global, so it goes back to 1 before the ASSERT lines, which leave the
        // function when they fail and would pass slow motion on to later tests.
        Time::timeScale = 1.0f;
        // Shut after a second, open a quarter later, and again: two blinks in 2.5 game seconds.
        ASSERT_EQ(starts.size(), 2u) << scale;
        ASSERT_EQ(ends.size(), 2u) << scale;
        // One frame of game time plus rounding slack. An event can land up to a frame late, and
        // the second blink carries the lateness of the first, hence twice the allowance there.
        const float frame = 0.01f * scale + 1e-4f;
        EXPECT_NEAR(starts[0] - start, 1.0f, frame) << scale;
        EXPECT_NEAR(ends[0] - start, 1.25f, frame) << scale;
        EXPECT_NEAR(starts[1] - start, 2.25f, 2 * frame) << scale;
        EXPECT_NEAR(ends[1] - start, 2.5f, 2 * frame) << scale;
    }
}

TEST(EyeScriptTest, ASwitchOffInTheMiddleOfABlinkOpensTheEyeAndTheNextLifeBlinksAgain) {
    EyeScene t(true);
    std::vector<float> starts, ends;
    t.Record(1.1f, starts, ends);  // shut since 1.0
    ASSERT_EQ(starts.size(), 1u);
    ASSERT_TRUE(ends.empty());
    t.eye->gameObject().SetActive(false);
    // No frame has run since the switch-off, so the switch-off itself set this trigger. It is
    // cleared by hand, or the next Record would add it to ends.
    EXPECT_TRUE(t.eye->myEyeAnim->GetTrigger("blinkEnd"));
    t.eye->myEyeAnim->ResetTrigger("blinkEnd");
    t.eye->gameObject().SetActive(true);
    // The wait starts afresh: the second start arrives one second after the switch-on, and 1.05 s
    // stops before that blink opens at 1.25.
    t.Record(1.05f, starts, ends);
    EXPECT_EQ(starts.size(), 2u);
}

TEST(EyeScriptTest, TurnsTowardTheTargetAtItsLookRate) {
    EyeScene t(false);
    t.eye->lookRate = 10.0f;
    t.fx.Frames(1);  // a frame of 0.01 s: a tenth of the way
    t.eye->RotateToTarget(QuatZ(90.0f));
    EXPECT_NEAR(t.eye->transform().eulerZ(), 9.0f, 1e-2f);
}

TEST(EyeScriptTest, HiddenEyesComeBackWithTheirLastColourAndOwnerBoolsReachTheAnimator) {
    EyeScene t(false);
    t.fx.Frames(1);
    const vec4 red(1.0f, 0.1f, 0.1f, 1.0f);
    t.eye->SetColour(red);
    t.eye->Deactivate();
    EXPECT_FALSE(t.eye->myRend->enabled());
    EXPECT_FALSE(t.pupil->enabled());
    EXPECT_TRUE(t.eye->gameObject().activeSelf());
    t.eye->Activate();
    EXPECT_TRUE(t.eye->myRend->enabled());
    EXPECT_TRUE(t.pupil->enabled());
    EXPECT_EQ(t.eye->myRend->color, red);

    t.eye->SetAnim("excited", true);
    EXPECT_TRUE(t.eye->myEyeAnim->GetBool("excited"));
    t.eye->SetAnim("excited", false);
    EXPECT_FALSE(t.eye->myEyeAnim->GetBool("excited"));
}

// At distance 5 the product 0.5 is cut to 0.2, at distance 1 it stays 0.1, and at distance 0 there
// is no direction, so the pupil stays at the centre.
TEST(PupilScriptTest, ThePupilLooksTowardTheShipFartherOutTheFartherTheShipIs) {
    struct Case {
        vec2 ship;
        vec2 pupil;  // after one frame from the centre
    };
    // d x 0.1, up to maxRadius 0.2, toward the ship.
    for (const Case c :
         {Case{{5, 0}, {0.2f, 0}}, Case{{0, -1}, {0, -0.1f}}, Case{{0, 0}, {0, 0}}}) {
        SceneFixture fx(5, 0.01f);
        PupilScript* pupil = nullptr;
        fx.Build([&](Scene& s) {
            GameObject& ship = s.CreateObject("Ship");
            ship.tag = "PLAYER";
            ship.AddComponent<Rigidbody2D>();
            ship.AddComponent<ShipMain>();
            ship.transform().SetPosition(vec3(c.ship, 0));
            GameObject& eye = s.CreateObject("Eye");
            pupil = &s.CreateObject("Pupil", &eye.transform()).AddComponent<PupilScript>();
            pupil->center = &eye.transform();
            pupil->maxRadius = 0.2f;
        });
        fx.Frames(1);
        const vec2 at = vec2(pupil->transform().position());
        EXPECT_NEAR(at.x, c.pupil.x, 1e-4f) << c.ship.x << "," << c.ship.y;
        EXPECT_NEAR(at.y, c.pupil.y, 1e-4f) << c.ship.x << "," << c.ship.y;
    }
}

TEST(PupilScriptTest, AShipOnThePupilPutsItAtTheCentre) {
    SceneFixture fx(5, 0.01f);
    PupilScript* pupil = nullptr;
    GameObject* ship = nullptr;
    fx.Build([&](Scene& s) {
        ship = &s.CreateObject("Ship");
        ship->AddComponent<Rigidbody2D>();
        ship->AddComponent<ShipMain>();
        GameObject& eye = s.CreateObject("Eye");
        eye.transform().SetPosition(vec3(1, 1, 0));
        pupil = &s.CreateObject("Pupil", &eye.transform()).AddComponent<PupilScript>();
        pupil->center = &eye.transform();
        pupil->maxRadius = 0.3f;
        pupil->transform().SetLocalPosition(vec3(0.2f, 0.1f, 0));
    });
    // Placed after Build because the pupil's world position is needed: (1, 1) plus (0.2, 0.1)
    // gives (1.2, 1.1). The ship is then about 0.22 from the eye's centre, so the expected return
    // to the centre follows from its distance to the pupil, not to the eye.
    ship->transform().SetPosition(pupil->transform().position());
    fx.Frames(1);
    EXPECT_NEAR(pupil->transform().position().x, 1.0f, 1e-5f);
    EXPECT_NEAR(pupil->transform().position().y, 1.0f, 1e-5f);
}

}  // namespace
