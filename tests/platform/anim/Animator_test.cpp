#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/anim/AnimatedTarget.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorSystem.h"
#include "support/SceneFixture.h"

using namespace platform;
using soul::test::SceneFixture;

namespace {

/// Writes down every animation event it answers, in order.
class Recorder : public Component {
  public:
    std::vector<std::string> calls;
    int Count(const std::string& name) const {
        return static_cast<int>(std::count(calls.begin(), calls.end(), name));
    }
    void Messages(MessageTable& t) override {
        t.on("Done", &Recorder::Done);
        t.on("A", &Recorder::A);
        t.on("B", &Recorder::B);
        t.on("C", &Recorder::C);
        t.on("Start", &Recorder::Start_);
        t.on("Tick", &Recorder::Tick);
        t.on("Hide", &Recorder::Hide);
    }
    void Done() { calls.push_back("Done"); }
    void A() { calls.push_back("A"); }
    void B(float v) { calls.push_back(std::string("B").append(std::to_string(int(v)))); }
    void C() { calls.push_back("C"); }
    void Start_() { calls.push_back("Start"); }
    void Tick() { calls.push_back("Tick"); }
    void Hide() {
        calls.push_back("Hide");
        gameObject().SetActive(false);
    }
};

/// Stands in for a sprite renderer: a colour, a sprite key and one named float.
class FakeSprite : public Component, public AnimatedTarget {
  public:
    vec4 color{1.0f};
    std::string sprite = "none";
    float glow = 0.0f;
    bool SetAnimatedColor(std::string_view p, vec4 c) override {
        if (p != "color") return false;
        color = c;
        return true;
    }
    bool GetAnimatedColor(std::string_view p, vec4& out) const override {
        if (p != "color") return false;
        out = color;
        return true;
    }
    bool SetAnimatedSprite(std::string_view p, const std::string& key) override {
        if (p != "sprite") return false;
        sprite = key;
        return true;
    }
    bool SetAnimatedFloat(std::string_view p, float v) override {
        if (p != "glow") return false;
        glow = v;
        return true;
    }
};

std::shared_ptr<AnimationClip> Clip(const std::string& name, float length, bool loop) {
    return std::make_shared<AnimationClip>(name, length, loop);
}

struct Rig {
    GameObject* obj;
    Animator* animator;
    Recorder* recorder;
};

Rig MakeRig(SceneFixture& fx, std::shared_ptr<const AnimatorController> c) {
    GameObject& obj = fx.Create("hero");
    Recorder& r = obj.AddComponent<Recorder>();
    Animator& a = obj.AddComponent<Animator>();
    a.SetController(std::move(c));
    return {&obj, &a, &r};
}

/// Idle loops; "Fire" plays Shoot once, whose end calls Done and returns to Idle.
std::shared_ptr<const AnimatorController> ShootController() {
    auto shoot = Clip("shoot", 0.5f, false);
    shoot->Event(0.5f, "Done").Event(0.0f, "Start");
    AnimatorControllerBuilder b;
    b.Trigger("Fire");
    b.State("Idle", Clip("idle", 1.0f, true));
    b.State("Shoot", shoot);
    b.Transition("Idle", "Shoot").WhenTrigger("Fire");
    b.Transition("Shoot", "Idle").AtExitTime(1.0f);
    return b.Build();
}

}  // namespace

TEST(Animator, TriggerPlaysStateWhoseEndEventFiresOnce) {
    SceneFixture fx;
    Rig rig = MakeRig(fx, ShootController());
    fx.Frames(3);
    EXPECT_TRUE(rig.animator->GetCurrentAnimatorStateInfo().IsName("Idle"));

    rig.animator->SetTrigger("Fire");
    fx.Frames(1);
    EXPECT_TRUE(rig.animator->GetCurrentAnimatorStateInfo().IsName("Shoot"));
    EXPECT_FALSE(rig.animator->GetTrigger("Fire")) << "the transition consumes its trigger";
    EXPECT_EQ(rig.recorder->calls, std::vector<std::string>{"Start"}) << "time 0 fires on entry";

    fx.Step(2.0f);
    EXPECT_EQ(rig.recorder->Count("Done"), 1);
    EXPECT_TRUE(rig.animator->GetCurrentAnimatorStateInfo().IsName("Idle"));

    rig.animator->SetTrigger("Fire");
    fx.Step(1.0f);
    EXPECT_EQ(rig.recorder->calls, (std::vector<std::string>{"Start", "Done", "Start", "Done"}));
}

TEST(Animator, OneLongFrameFiresEveryEventInOrder) {
    SceneFixture fx;
    Time::maximumDeltaTime = 5.0f;
    auto clip = Clip("combo", 1.0f, false);
    clip->Event(0.9f, "C").Event(0.2f, "A").Event(0.5f, "B", 7.0f).Event(0.0f, "Start");
    AnimatorControllerBuilder b;
    b.State("Combo", clip);
    Rig rig = MakeRig(fx, b.Build());

    fx.Frame(0.01f);
    EXPECT_EQ(rig.recorder->calls, std::vector<std::string>{"Start"}) << "time 0 fires on entry";
    fx.Frame(3.0f);
    EXPECT_EQ(rig.recorder->calls, (std::vector<std::string>{"Start", "A", "B7", "C"}));
    fx.Frame(3.0f);
    EXPECT_EQ(rig.recorder->calls.size(), 4u) << "a finished clip fires nothing more";
}

TEST(Animator, EventThatSwitchesTheObjectOffStopsTheRest) {
    SceneFixture fx;
    Time::maximumDeltaTime = 5.0f;
    auto clip = Clip("vanish", 1.0f, false);
    clip->Event(0.2f, "A").Event(0.4f, "Hide").Event(0.6f, "C");
    AnimatorControllerBuilder b;
    b.State("Vanish", clip);
    Rig rig = MakeRig(fx, b.Build());
    fx.Frame(0.01f);
    fx.Frame(2.0f);
    EXPECT_EQ(rig.recorder->calls, (std::vector<std::string>{"A", "Hide"}));

    rig.obj->SetActive(true);
    fx.Frame(2.0f);
    EXPECT_EQ(rig.recorder->Count("C"), 1) << "switched on again, it resumes where it stopped";
}

TEST(Animator, LoopingClipFiresItsEventEveryLoop) {
    SceneFixture fx;
    auto clip = Clip("spin", 0.5f, true);
    clip->Event(0.25f, "Tick");
    AnimatorControllerBuilder b;
    b.State("Spin", clip);
    Rig rig = MakeRig(fx, b.Build());

    fx.Step(2.0f);
    EXPECT_EQ(rig.recorder->Count("Tick"), 4);
    EXPECT_NEAR(rig.animator->GetCurrentAnimatorStateInfo().normalizedTime, 4.0f, 0.05f);

    Time::maximumDeltaTime = 5.0f;
    fx.Frame(1.0f);  // two whole passes in one frame
    EXPECT_EQ(rig.recorder->Count("Tick"), 6);
}

TEST(Animator, RealTimeAnimatorRunsAtTimeScaleZeroAndGameTimeOneStops) {
    SceneFixture fx;
    auto clip = Clip("slide", 1.0f, true);
    clip->Curve("", AnimatedProperty::PositionX, AnimationCurve::Linear(0, 0, 1, 10));
    AnimatorControllerBuilder b;
    b.State("Slide", clip);
    auto controller = b.Build();
    Rig game = MakeRig(fx, controller);
    Rig real = MakeRig(fx, controller);
    real.animator->updateMode = AnimatorUpdateMode::UnscaledTime;

    Time::timeScale = 0.0f;
    fx.Step(0.5f);
    EXPECT_FLOAT_EQ(game.animator->GetCurrentAnimatorStateInfo().normalizedTime, 0.0f);
    EXPECT_FLOAT_EQ(game.obj->transform().localPosition().x, 0.0f);
    EXPECT_NEAR(real.animator->GetCurrentAnimatorStateInfo().normalizedTime, 0.5f, 0.02f);
    EXPECT_NEAR(real.obj->transform().localPosition().x, 5.0f, 0.2f);
}

TEST(Animator, SwitchedOffDoesNothingAndResumesItsState) {
    struct Case {
        const char* how;
        void (*off)(Rig&);
        void (*on)(Rig&);
    };
    const Case cases[] = {
        {"object inactive", [](Rig& r) { r.obj->SetActive(false); },
         [](Rig& r) { r.obj->SetActive(true); }},
        {"animator disabled", [](Rig& r) { r.animator->SetEnabled(false); },
         [](Rig& r) { r.animator->SetEnabled(true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        SceneFixture fx;
        auto walk = Clip("walk", 2.0f, false);
        walk->Curve("", AnimatedProperty::PositionX, AnimationCurve::Linear(0, 0, 2, 2));
        walk->Event(1.0f, "A");
        AnimatorControllerBuilder b;
        b.Bool("Angry");
        b.State("Calm", Clip("calm", 1.0f, true));
        b.State("Walk", walk);
        b.Transition("Calm", "Walk").WhenBool("Angry", true);
        Rig rig = MakeRig(fx, b.Build());

        rig.animator->SetBool("Angry", true);
        fx.Step(0.5f);
        ASSERT_TRUE(rig.animator->GetCurrentAnimatorStateInfo().IsName("Walk"));
        const float t = rig.animator->GetCurrentAnimatorStateInfo().normalizedTime;
        const float x = rig.obj->transform().localPosition().x;

        c.off(rig);
        fx.Step(3.0f);
        EXPECT_EQ(rig.recorder->Count("A"), 0);
        EXPECT_FLOAT_EQ(rig.animator->GetCurrentAnimatorStateInfo().normalizedTime, t);
        EXPECT_FLOAT_EQ(rig.obj->transform().localPosition().x, x);

        c.on(rig);
        EXPECT_TRUE(rig.animator->GetBool("Angry"));
        EXPECT_TRUE(rig.animator->GetCurrentAnimatorStateInfo().IsName("Walk"));
        fx.Step(0.75f);
        EXPECT_EQ(rig.recorder->Count("A"), 1);
        EXPECT_NEAR(rig.obj->transform().localPosition().x, x + 0.75f, 0.05f);
    }
}

TEST(Animator, ClipDrivesChildTransformSpriteColourFieldAndActiveFlag) {
    SceneFixture fx;
    GameObject& root = fx.Create("boss");
    Animator& a = root.AddComponent<Animator>();

    auto clip = Clip("stare", 2.0f, false);
    clip->Curve("Body/Eye", AnimatedProperty::PositionX, AnimationCurve::Linear(0, 0, 2, 4))
        .Curve("Body/Eye", AnimatedProperty::PositionY, AnimationCurve::Linear(0, 1, 2, 3))
        .Curve("Body/Eye", AnimatedProperty::RotationZ, AnimationCurve::Linear(0, 0, 2, 90))
        .Curve("Body", AnimatedProperty::ScaleX, AnimationCurve::Linear(0, 1, 2, 3))
        .Curve("Body/Eye", AnimatedProperty::ColorA, AnimationCurve::Linear(0, 1, 2, 0))
        .FloatCurve("Body/Eye", "glow", AnimationCurve::Linear(0, 0, 2, 8))
        .SpriteKeys("Body/Eye", {{0.0f, "open"}, {0.9f, "half"}, {1.5f, "shut"}})
        .ActiveKeys("Glow", {{0.0f, true}, {0.8f, false}});
    AnimatorControllerBuilder b;
    b.State("Stare", clip);
    a.SetController(b.Build());
    // Children made after the controller, as a template's factory would.
    GameObject& body = CreateGameObject("Body", &root.transform());
    GameObject& eye = CreateGameObject("Eye", &body.transform());
    GameObject& glowFx = CreateGameObject("Glow", &root.transform());
    FakeSprite& sprite = eye.AddComponent<FakeSprite>();

    fx.setFrameTime(0.1f);
    fx.Step(1.0f);  // clip time 1.0
    const Transform& t = eye.transform();
    EXPECT_NEAR(t.localPosition().x, 2.0f, 1e-3f);
    EXPECT_NEAR(t.localPosition().y, 2.0f, 1e-3f);
    EXPECT_NEAR(t.localEulerZ(), 45.0f, 1e-2f);
    EXPECT_NEAR(body.transform().localScale().x, 2.0f, 1e-3f);
    EXPECT_FLOAT_EQ(body.transform().localScale().y, 1.0f);
    EXPECT_NEAR(sprite.color.a, 0.5f, 1e-3f);
    EXPECT_FLOAT_EQ(sprite.color.r, 1.0f) << "only the animated channel changes";
    EXPECT_NEAR(sprite.glow, 4.0f, 1e-3f);
    EXPECT_EQ(sprite.sprite, "half");
    EXPECT_FALSE(glowFx.activeSelf());
    EXPECT_FLOAT_EQ(root.transform().localPosition().x, 0.0f);
}

TEST(Animator, ConditionsChooseTransitions) {
    AnimatorControllerBuilder b;
    b.Trigger("Hit").Bool("Dead").Float("Speed").Int("Phase");
    b.State("Idle", Clip("idle", 1.0f, true));
    b.State("Run", Clip("run", 1.0f, true));
    b.State("Crawl", Clip("crawl", 1.0f, true));
    b.State("Rage", Clip("rage", 1.0f, true));
    b.State("Hurt", Clip("hurt", 0.2f, false));
    b.State("Dead", Clip("dead", 1.0f, false));
    b.AnyState("Dead").WhenBool("Dead", true);
    b.AnyState("Hurt").WhenTrigger("Hit").WhenInt("Phase", 0);
    b.Transition("Idle", "Run").WhenFloatGreater("Speed", 0.5f);
    b.Transition("Idle", "Crawl").WhenFloatLess("Speed", -0.5f);
    b.Transition("Idle", "Rage").WhenInt("Phase", 2);
    auto controller = b.Build();

    struct Case {
        const char* name;
        void (*set)(Animator&);
        const char* expect;
    };
    const Case cases[] = {
        {"nothing set", [](Animator&) {}, "Idle"},
        {"float above", [](Animator& a) { a.SetFloat("Speed", 1.0f); }, "Run"},
        {"float at threshold", [](Animator& a) { a.SetFloat("Speed", 0.5f); }, "Idle"},
        {"float below", [](Animator& a) { a.SetFloat("Speed", -1.0f); }, "Crawl"},
        {"int equals", [](Animator& a) { a.SetInteger("Phase", 2); }, "Rage"},
        {"any state on bool", [](Animator& a) { a.SetBool("Dead", true); }, "Dead"},
        {"trigger with its int", [](Animator& a) { a.SetTrigger("Hit"); }, "Hurt"},
        {"trigger without its int",
         [](Animator& a) {
             a.SetInteger("Phase", 1);
             a.SetTrigger("Hit");
         },
         "Idle"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneFixture fx;
        Rig rig = MakeRig(fx, controller);
        fx.Frames(1);
        c.set(*rig.animator);
        fx.Frames(2);
        EXPECT_EQ(rig.animator->GetCurrentAnimatorStateInfo().name, c.expect);
    }

    SceneFixture fx;
    Rig rig = MakeRig(fx, controller);
    rig.animator->SetInteger("Phase", 1);
    rig.animator->SetTrigger("Hit");
    fx.Frames(2);
    EXPECT_TRUE(rig.animator->GetTrigger("Hit")) << "a trigger no transition took stays set";
    rig.animator->SetInteger("Phase", 0);
    fx.Frames(1);
    EXPECT_EQ(rig.animator->GetCurrentAnimatorStateInfo().name, "Hurt");
    EXPECT_FALSE(rig.animator->GetTrigger("Hit"));
    rig.animator->SetBool("Dead", true);
    fx.Step(1.0f);
    EXPECT_EQ(rig.animator->GetCurrentAnimatorStateInfo().name, "Dead")
        << "an any-state transition does not restart its own state";
    EXPECT_NEAR(rig.animator->GetCurrentAnimatorStateInfo().normalizedTime, 1.0f, 0.05f);
}

TEST(Animator, BuilderRejectsBrokenControllers) {
    struct Case {
        const char* name;
        void (*build)(AnimatorControllerBuilder&);
        const char* mentions;
    };
    const Case cases[] = {
        {"unknown target state",
         [](AnimatorControllerBuilder& b) { b.Transition("Idle", "Jump").AtExitTime(); }, "Jump"},
        {"unknown parameter",
         [](AnimatorControllerBuilder& b) { b.Transition("Idle", "Idle").WhenTrigger("Nope"); },
         "Nope"},
        {"wrong parameter type",
         [](AnimatorControllerBuilder& b) {
             b.Float("Speed");
             b.Transition("Idle", "Idle").WhenBool("Speed", true);
         },
         "Speed"},
        {"no condition nor exit time", [](AnimatorControllerBuilder& b) { b.AnyState("Idle"); },
         "neither"},
        {"unknown default state", [](AnimatorControllerBuilder& b) { b.DefaultState("Sleep"); },
         "Sleep"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AnimatorControllerBuilder b;
        b.State("Idle", Clip("idle", 1.0f, true));
        c.build(b);
        try {
            b.Build();
            ADD_FAILURE() << "built";
        } catch (const ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(c.mentions), std::string::npos) << e.what();
        }
    }
}

TEST(Animator, TransitionDurationBlendsThenSettles) {
    SceneFixture fx;
    auto left = Clip("left", 1.0f, true);
    left->Curve("", AnimatedProperty::PositionX, AnimationCurve::Constant(0, 1, 0));
    auto right = Clip("right", 1.0f, true);
    right->Curve("", AnimatedProperty::PositionX, AnimationCurve::Constant(0, 1, 10));
    AnimatorControllerBuilder b;
    b.Trigger("Go");
    b.State("Left", left);
    b.State("Right", right);
    b.Transition("Left", "Right").WhenTrigger("Go").Duration(0.5f);
    Rig rig = MakeRig(fx, b.Build());
    fx.setFrameTime(0.05f);
    fx.Frames(2);
    rig.animator->SetTrigger("Go");
    fx.Step(0.25f);
    EXPECT_TRUE(rig.animator->IsInTransition());
    const float x = rig.obj->transform().localPosition().x;
    EXPECT_GT(x, 1.0f);
    EXPECT_LT(x, 9.0f);
    fx.Step(0.5f);
    EXPECT_FALSE(rig.animator->IsInTransition());
    EXPECT_FLOAT_EQ(rig.obj->transform().localPosition().x, 10.0f);
}

TEST(Animator, PlayJumpsAndFiresTheStatesEntryEvent) {
    SceneFixture fx;
    auto attack = Clip("attack", 1.0f, false);
    attack->Event(0.0f, "Start").Event(0.5f, "A");
    AnimatorControllerBuilder b;
    b.State("Idle", Clip("idle", 1.0f, true));
    b.State("Attack", attack);
    Rig rig = MakeRig(fx, b.Build());
    fx.Frames(2);
    rig.animator->Play("Attack");
    fx.Frames(1);
    EXPECT_TRUE(rig.animator->GetCurrentAnimatorStateInfo().IsName("Attack"));
    EXPECT_EQ(rig.recorder->calls, std::vector<std::string>{"Start"});

    rig.animator->Play("Attack", 0.6f);
    fx.Step(1.0f);
    EXPECT_EQ(rig.recorder->calls, std::vector<std::string>{"Start"})
        << "starting past 0.5 skips both events";

    Debug::Capture log;
    rig.animator->Play("Nowhere");
    rig.animator->SetBool("Missing", true);
    EXPECT_TRUE(log.Contains("Nowhere"));
    EXPECT_TRUE(log.Contains("Missing"));
    EXPECT_TRUE(rig.animator->GetCurrentAnimatorStateInfo().IsName("Attack"));
}

TEST(Animator, DontDestroyOnLoadAnimatorKeepsRunningAfterTheSceneGoes) {
    SceneFixture fx;
    fx.engine().RegisterScene("Next", [](Scene&) {});
    auto clip = Clip("spin", 0.5f, true);
    clip->Event(0.25f, "Tick");
    AnimatorControllerBuilder b;
    b.State("Spin", clip);
    Rig rig = MakeRig(fx, b.Build());
    DontDestroyOnLoad(*rig.obj);
    fx.engine().LoadSceneNow("Next");
    fx.Step(1.0f);
    EXPECT_EQ(rig.recorder->Count("Tick"), 2);
}

TEST(Animator, ClipNamingMissingChildOrTargetWarnsOnceAndAnimatesTheRest) {
    SceneFixture fx;
    Debug::Capture log;
    auto clip = Clip("broken", 1.0f, true);
    clip->Curve("Wing", AnimatedProperty::PositionX, AnimationCurve::Constant(0, 1, 3))
        .Curve("", AnimatedProperty::ColorA, AnimationCurve::Constant(0, 1, 0.5f))
        .Curve("", AnimatedProperty::PositionY, AnimationCurve::Constant(0, 1, 2));
    AnimatorControllerBuilder b;
    b.State("Broken", clip);
    Rig rig = MakeRig(fx, b.Build());
    fx.Frames(10);
    EXPECT_EQ(log.Count("Wing"), 1);
    EXPECT_EQ(log.Count("'color'"), 1);
    EXPECT_FLOAT_EQ(rig.obj->transform().localPosition().y, 2.0f);
}

#include "platform/render/SpriteFactory.h"
#include "platform/render/SpriteRenderer.h"

namespace {

TEST(AnimatorTest, DrivesASpriteRenderersAlphaAndSprite) {
    SceneFixture fx;
    GameObject& obj = fx.Create("fader");
    auto& sr = obj.AddComponent<SpriteRenderer>();
    sr.color = vec4(0.2f, 0.4f, 0.6f, 1.0f);
    const Sprite& ring = SpriteFactory::Ring(1.0f, 0.1f);
    const Sprite& dot = SpriteFactory::Circle(1.0f);
    auto fade = std::make_shared<AnimationClip>("fade", 1.0f, false);
    fade->Curve("", AnimatedProperty::ColorA, AnimationCurve::Linear(0, 1, 1, 0));
    fade->SpriteKeys("", {{0.0f, dot.key}, {0.5f, ring.key}});
    AnimatorControllerBuilder b;
    b.State("Fade", fade);
    obj.AddComponent<Animator>().SetController(b.Build());
    fx.Step(0.25f);
    EXPECT_NEAR(sr.color.a, 0.75f, 0.05f);
    EXPECT_FLOAT_EQ(sr.color.r, 0.2f);  // the other channels stay
    EXPECT_EQ(sr.sprite, &dot);
    fx.Step(0.5f);
    EXPECT_EQ(sr.sprite, &ring);
}

}  // namespace
