/*
 * Pins the order in which the engine calls its components, services and routines. Probe classes
 * append a line to one shared log from each hook, SceneFixture runs a chosen number of frames, and
 * the test compares the log with the expected sequence. The later tests cover deferred
 * destruction, lookups, prefabs and construction scopes with the same probes. The last one checks
 * that a new engine resets the static settings.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/audio/AudioMixer.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Screen.h"
#include "platform/render/SortingLayers.h"
#include "support/SceneFixture.h"

namespace {

using namespace platform;
using soul::test::SceneFixture;

// Shared by all the probes, so calls on different objects land in one sequence. Tests also clear
// it midway to drop the lines that their setup caused.
std::vector<std::string> g_log;

// The id is read when a hook runs. On an active object Awake and OnEnable run inside AddComponent,
// so an id assigned to the returned reference comes too late for those two and they log "r".
class Recorder : public Component {
  public:
    std::string id = "r";
    void Awake() override { g_log.push_back(id + ":Awake"); }
    void OnEnable() override { g_log.push_back(id + ":OnEnable"); }
    void OnDisable() override { g_log.push_back(id + ":OnDisable"); }
    void Start() override { g_log.push_back(id + ":Start"); }
    void Update() override { g_log.push_back(id + ":Update"); }
    void LateUpdate() override { g_log.push_back(id + ":LateUpdate"); }
    void OnDestroy() override { g_log.push_back(id + ":OnDestroy"); }
};

class FrameProbe : public Component {
  public:
    void Start() override { StartRoutine(Loop()); }
    void Update() override { g_log.push_back("Update"); }
    void LateUpdate() override { g_log.push_back("LateUpdate"); }
    void FixedUpdate() override { g_log.push_back("FixedUpdate"); }

  private:
    // Waits before it logs anything, so the frame that runs Start leaves no "routine" line. After
    // that, each frame gives one line after Update and one at the end.
    Routine Loop() {
        for (;;) {
            co_await NextFrame();
            g_log.push_back("routine");
            co_await EndOfFrame();
            g_log.push_back("endOfFrame");
        }
    }
};

class PhaseProbe : public EngineService {
  public:
    void OnPhase(FramePhase p) override {
        // Indexed by the enum's value, so the names must stay in the order of FramePhase.
        static const char* names[] = {"Input", "Animate", "Particles", "Render", "FrameEnd"};
        g_log.push_back(names[static_cast<int>(p)]);
    }
    void OnPhysicsStep(float) override { g_log.push_back("PhysicsStep"); }
};

// The log outlives each test, so it has to be emptied before the next one begins.
class LifecycleTest : public ::testing::Test {
  protected:
    void SetUp() override { g_log.clear(); }
};

TEST_F(LifecycleTest, OneFrameRunsEveryPhaseInOrder) {
    SceneFixture fx(1, 0.02f);  // one physics step per frame
    fx.engine().AddService(std::make_unique<PhaseProbe>());
    fx.Create().AddComponent<FrameProbe>();
    fx.Frames(1);  // Start runs, the routine waits for the next frame
    g_log.clear();
    fx.Frames(1);
    const std::vector<std::string> expected = {"Input",   "FixedUpdate", "PhysicsStep", "Update",
                                               "routine", "Animate",     "LateUpdate",  "Particles",
                                               "Render",  "endOfFrame",  "FrameEnd"};
    EXPECT_EQ(g_log, expected);
}

/// Logs its fixed steps; a subclass inherits them.
class Stepper : public Component {
  public:
    std::string id;
    void FixedUpdate() override { g_log.push_back(id + ":Fixed"); }
};
// Has no FixedUpdate of its own; a check that looked at the class alone and not its base would
// miss it.
class InheritsStepper : public Stepper {};
class NoStep : public Component {};

TEST_F(LifecycleTest, FixedStepsReachEveryClassWithOneInOrderOnceOthersAreSkipped) {
    SceneFixture fx(1, 0.02f);  // one physics step per frame
    GameObject& a = fx.Create("a");
    // Each object gets a component without a fixed step first, so that skipping it is seen not to
    // disturb the one beside it.
    a.AddComponent<NoStep>();
    a.AddComponent<Stepper>().id = "a";
    GameObject& off = fx.Create("off");
    off.AddComponent<NoStep>();
    off.AddComponent<InheritsStepper>().id = "off";
    // Keeps InheritsStepper from running while the engine learns which classes have no step. It
    // must not be taken for one of them.
    off.SetActive(false);
    fx.Frames(2);  // classes without a fixed step are found out while "off" is switched off
    EXPECT_EQ(g_log, (std::vector<std::string>{"a:Fixed", "a:Fixed"}));

    g_log.clear();
    off.SetActive(true);
    GameObject& b = fx.Create("b");
    b.AddComponent<NoStep>();
    b.AddComponent<Stepper>().id = "b";
    fx.Frames(2);
    // Two frames with one step each, and within a step the objects follow the order of their
    // creation.
    const std::vector<std::string> twice = {"a:Fixed", "off:Fixed", "b:Fixed",
                                            "a:Fixed", "off:Fixed", "b:Fixed"};
    EXPECT_EQ(g_log, twice);
}

TEST_F(LifecycleTest, StartRunsOnceBeforeFirstUpdateEvenWhenSwitchedOnMidFrame) {
    SceneFixture fx;
    GameObject& late = fx.Create("late");
    // Switched off before the component is added, which holds Awake back. The id set below is
    // therefore in place when the first hook logs.
    late.SetActive(false);
    auto& r = late.AddComponent<Recorder>();
    r.id = "late";

    class Switcher : public Component {
      public:
        GameObject* target = nullptr;
        void Update() override {
            // The check on activeSelf makes the switch happen once, though Update runs in each of
            // the three frames.
            if (target && !target->activeSelf()) {
                // Awake and OnEnable run inside this call, so they stand before "switched" in the
                // log.
                target->SetActive(true);
                g_log.push_back("switched");
            }
        }
    };
    fx.Create("switcher").AddComponent<Switcher>().target = &late;
    fx.Frames(3);
    // Awake and OnEnable come at once, Start waits for the next frame's start pass;
    // the switched-on object gets no Update or LateUpdate before its Start.
    ASSERT_GE(g_log.size(), 5u);
    EXPECT_EQ(g_log[0], "late:Awake");
    EXPECT_EQ(g_log[1], "late:OnEnable");
    EXPECT_EQ(g_log[2], "switched");
    EXPECT_EQ(g_log[3], "late:Start");
    EXPECT_EQ(g_log[4], "late:Update");
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "late:Start"), 1);
}

TEST_F(LifecycleTest, ParentSwitchPairsEnableAndDisableDownTheTree) {
    SceneFixture fx;
    GameObject& parent = fx.Create("parent");
    GameObject& child = fx.Create("child");
    child.transform().SetParent(&parent.transform());
    GameObject& offChild = fx.Create("offChild");
    offChild.transform().SetParent(&parent.transform());
    // Off before it gets its component, so its Recorder hasn't been woken when the parent is
    // switched.
    offChild.SetActive(false);
    parent.AddComponent<Recorder>().id = "p";
    child.AddComponent<Recorder>().id = "c";
    offChild.AddComponent<Recorder>().id = "o";
    g_log.clear();

    parent.SetActive(false);
    // The parent comes before its child. The object that was already off gets no OnDisable,
    // because it was never enabled.
    EXPECT_EQ(g_log, (std::vector<std::string>{"p:OnDisable", "c:OnDisable"}));
    EXPECT_FALSE(child.activeInHierarchy());
    // Switching the parent leaves the child's own switch alone, which is how the child comes back
    // with it while "offChild" stays off.
    EXPECT_TRUE(child.activeSelf());
    g_log.clear();

    parent.SetActive(true);
    EXPECT_EQ(g_log, (std::vector<std::string>{"p:OnEnable", "c:OnEnable"}));
    EXPECT_FALSE(offChild.activeInHierarchy());
    g_log.clear();

    offChild.SetActive(true);  // first activation wakes it
    EXPECT_EQ(g_log, (std::vector<std::string>{"o:Awake", "o:OnEnable"}));
}

TEST_F(LifecycleTest, BuilderObjectsWakeOnlyWhenTheSceneIsBuilt) {
    SceneFixture fx;
    // Inside Build, AddComponent returns before Awake has run. Fields set in the builder are
    // therefore visible to Awake, unlike with fx.Create on a live scene.
    fx.Build([](Scene& s) {
        auto& r = s.CreateObject("a").AddComponent<Recorder>();
        g_log.push_back("after AddComponent");
        r.id = "configured";  // designer values are set before Awake
    });
    EXPECT_EQ(g_log, (std::vector<std::string>{"after AddComponent", "configured:Awake",
                                               "configured:OnEnable"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredAndRefsReadNullAfterwards) {
    SceneFixture fx;
    GameObject& obj = fx.Create("doomed");
    auto& rec = obj.AddComponent<Recorder>();
    GameObject& child = fx.Create("child");
    child.transform().SetParent(&obj.transform());
    Ref<GameObject> ref(obj);
    Ref<Recorder> compRef(rec);
    Ref<GameObject> childRef(child);
    // Gets Start out of the way, so the log below holds only the last frame.
    fx.Frames(1);
    g_log.clear();

    Destroy(obj);
    EXPECT_TRUE(ref);  // still there for the rest of the frame
    EXPECT_EQ(compRef.get(), &rec);
    // The object lives through this frame and is removed at its end, together with its child,
    // whose Ref also turns null.
    fx.Frames(1);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(compRef);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(FindGameObject("doomed"), nullptr);
    // It still updated in the frame it was destroyed, then disabled and destroyed.
    EXPECT_EQ(g_log,
              (std::vector<std::string>{"r:Update", "r:LateUpdate", "r:OnDisable", "r:OnDestroy"}));
}

TEST_F(LifecycleTest, FindByTypeAndTagSeeOnlyActiveObjects) {
    SceneFixture fx;
    GameObject& a = fx.Create("a");
    a.tag = "ENEMY";
    a.AddComponent<Recorder>().id = "a";
    GameObject& b = fx.Create("b");
    b.tag = "ENEMY";
    b.AddComponent<Recorder>().id = "b";
    // Shares type and tag with "a", so being inactive is all that can keep it out of the results.
    b.SetActive(false);
    EXPECT_EQ(FindObjectsOfType<Recorder>().size(), 1u);
    EXPECT_EQ(FindObjectOfType<Recorder>()->id, "a");
    EXPECT_EQ(FindWithTag("ENEMY"), &a);
    EXPECT_EQ(FindWithTag("PLAYER"), nullptr);
}

TEST_F(LifecycleTest, MissingRequiredComponentNamesBoth) {
    SceneFixture fx;
    GameObject& obj = fx.Create("Ship");
    try {
        obj.GetRequiredComponent<Recorder>();
        FAIL() << "expected a content error";
    } catch (const ContentError& e) {
        const std::string msg = e.what();
        // Both names are needed to find the mistake: the object that lacks the component and the
        // type that was asked for.
        EXPECT_NE(msg.find("Ship"), std::string::npos) << msg;
        EXPECT_NE(msg.find("Recorder"), std::string::npos) << msg;
    }
}

TEST_F(LifecycleTest, InstantiateBuildsAFreshCopyAndWakesAfterTheFactory) {
    SceneFixture fx;
    // The factory fills in a root object that it is given. The ids it sets show up in the Awake
    // lines, which proves that waking waits until the factory has returned, for the nested "trail"
    // as well.
    Prefab prefab{"bullet", [](GameObject& root) {
                      auto& r = root.AddComponent<Recorder>();
                      r.id = "bullet";
                      GameObject& trail = CreateGameObject("trail", &root.transform());
                      trail.AddComponent<Recorder>().id = "trail";
                  }};
    GameObject& a = Instantiate(prefab, vec3(2, 3, 0), QuatZ(90));
    GameObject& b = Instantiate(prefab, vec3(-1, 0, 0));
    EXPECT_NE(&a, &b);
    EXPECT_EQ(a.name, "bullet");
    EXPECT_FLOAT_EQ(a.transform().position().x, 2.0f);
    EXPECT_NEAR(a.transform().eulerZ(), 90.0f, 1e-4);
    ASSERT_NE(a.transform().Find("trail"), nullptr);
    // One Awake per copy: each Instantiate call ran the factory anew.
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "bullet:Awake"), 2);
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "trail:Awake"), 2);
    // A prefab without a factory is reported as a content error instead of failing as a call to an
    // empty function.
    EXPECT_THROW(Instantiate(Prefab{"empty", {}}), ContentError);
}

TEST_F(LifecycleTest, AConstructionScopeClosesWhenItsBuilderThrows) {
    SceneFixture fx;
    class Faulty : public Component {
      public:
        void Awake() override { throw ContentError("faulty wakes"); }
    };
    const auto failingBuilder = [&] {
        // The exception leaves while this scope is open, so closing depends on its destructor
        // running during unwinding. If it stayed open, later objects would never wake.
        ConstructionScope scope;
        fx.Create("half").AddComponent<Recorder>().id = "half";
        throw ContentError("builder fails");
    };
    EXPECT_THROW(failingBuilder(), ContentError);
    EXPECT_FALSE(fx.engine().constructing());
    // What was built before the fault still wakes, and a later object wakes at once again.
    fx.Create("later").AddComponent<Recorder>();
    EXPECT_EQ(g_log,
              (std::vector<std::string>{"half:Awake", "half:OnEnable", "r:Awake", "r:OnEnable"}));

    // A fault in an Awake as the scope closes reaches the builder's caller.
    const auto faultyWake = [&] {
        // Here the scope closes normally and the fault arises during that closing. A C++
        // destructor may let an exception out only if declared noexcept(false); otherwise the
        // program would terminate.
        ConstructionScope scope;
        fx.Create("faulty").AddComponent<Faulty>();
    };
    EXPECT_THROW(faultyWake(), ContentError);
    EXPECT_FALSE(fx.engine().constructing());
}

TEST(EngineTest, ANewEngineStartsFromTheDefaultSettings) {
    const int enemies = LayerMask::NameToLayer("enemies");
    const int player = LayerMask::NameToLayer("player");
    {
        // The first engine lives only within this block, and the changes go to static state that
        // could outlast it. The second fixture must find the defaults again.
        SceneFixture fx;
        Time::timeScale = 0.0f;
        Time::fixedDeltaTime = 0.001f;
        Physics2D::IgnoreLayerCollision(enemies, player);
        Physics2D::SetLayerName(20, "shields");
        Physics2D::SetGravity(vec2(0.0f));
        SortingLayers::Add("Overlay");
        Screen::SetOutputSize(320, 180);
        AudioMixer::main().SetFloat("music", -30.0f);
        Application::Quit();
    }
    SceneFixture fx;
    EXPECT_EQ(Time::timeScale, 1.0f);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime, 0.02f);
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(enemies, player));
    // Looking up an unknown layer name gives -1, so the name set on layer 20 is gone.
    EXPECT_EQ(LayerMask::NameToLayer("shields"), -1);
    EXPECT_NE(Physics2D::gravity(), vec2(0.0f));
    EXPECT_EQ(SortingLayers::IndexOf("Overlay"), -1);
    EXPECT_EQ(Screen::width(), 1280);
    float music = -1.0f;
    // The variable starts at -1, so the 0 expected below can only have come from the mixer.
    ASSERT_TRUE(AudioMixer::main().GetFloat("music", music));
    EXPECT_EQ(music, 0.0f);
    EXPECT_FALSE(Application::quitRequested());
}

}  // namespace
