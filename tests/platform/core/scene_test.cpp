/*
 * Covers messages sent by name, scene loading and transform hierarchies. Components enter names
 * and member functions in a message table; SendMessage returns how many components answered, and
 * delayed calls go by the same names. Scenes are registered with a builder function, and a load
 * asked for through SceneManager takes effect at a later point in the frame sequence, not inside
 * the call. The transform tests go back and forth between local and world poses and compare them
 * with small tolerances.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "support/SceneFixture.h"

namespace {

using namespace platform;
using soul::test::SceneFixture;

class Answerer : public Component {
  public:
    int calls = 0;
    float last = 0.0f;
    void CallOnHit(float damage) {
        ++calls;
        last = damage;
    }
    void Death() { ++calls; }
    void Messages(MessageTable& t) override {
        t.on("CallOnHit", &Answerer::CallOnHit);
        t.on("Death", &Answerer::Death);
    }
};

// Registers no names, so it shows that the count returned by SendMessage leaves out components
// that do not answer.
class Deaf : public Component {};

class Survivor : public Component {
  public:
    int updates = 0;
    void Update() override { ++updates; }
};

TEST(MessageTest, SendMessageReachesEveryComponentThatAnswers) {
    SceneFixture fx;
    GameObject& obj = fx.Create();
    auto& a = obj.AddComponent<Answerer>();
    obj.AddComponent<Deaf>();
    auto& b = obj.AddComponent<Answerer>();
    EXPECT_EQ(obj.SendMessage("CallOnHit", 2.5f), 2);
    EXPECT_EQ(a.calls, 1);
    EXPECT_FLOAT_EQ(b.last, 2.5f);
    EXPECT_EQ(obj.SendMessage("Death"), 2);
    EXPECT_EQ(obj.SendMessage("NobodyAnswers"), 0);  // not an error
    EXPECT_EQ(a.calls, 2);
    obj.SetActive(false);
    // An inactive object answers nothing, even to a name its components have registered.
    EXPECT_EQ(obj.SendMessage("Death"), 0);

    // An interned name reaches the same operations; so does the name itself after it.
    obj.SetActive(true);
    static const MessageId kHit{"CallOnHit"};
    EXPECT_EQ(obj.SendMessage(kHit, 1.5f), 2);
    EXPECT_FLOAT_EQ(a.last, 1.5f);
    EXPECT_EQ(MessageId("CallOnHit"), kHit);
    EXPECT_NE(MessageId("Death"), kHit);
    EXPECT_EQ(obj.SendMessage("CallOnHit", 0.5f), 2);
    EXPECT_FLOAT_EQ(b.last, 0.5f);
}

TEST(MessageTest, ANameBuiltInAReusedBufferIsReadByItsText) {
    SceneFixture fx;
    GameObject& obj = fx.Create();
    auto& a = obj.AddComponent<Answerer>();
    // The same characters' address sends one name, then another, then one of the same length.
    char buf[16] = "Death";
    EXPECT_EQ(obj.SendMessage(std::string_view(buf)), 1);
    // Overwrites the text at the same address. A lookup that remembered names by pointer would
    // still deliver Death here.
    std::snprintf(buf, sizeof buf, "CallOnHit");
    EXPECT_EQ(obj.SendMessage(std::string_view(buf), 3.0f), 1);
    EXPECT_FLOAT_EQ(a.last, 3.0f);
    // Same address and same length as CallOnHit, with one letter changed, so only the characters
    // themselves can tell the two apart. No component registers this name, hence the zero.
    std::snprintf(buf, sizeof buf, "CallOnHat");
    EXPECT_EQ(obj.SendMessage(std::string_view(buf), 4.0f), 0);
    EXPECT_EQ(MessageId(std::string_view(buf)).name(), "CallOnHat");
    // This view stops after five characters with no terminator behind them, so the name's length
    // has to come from the view.
    EXPECT_EQ(obj.SendMessage(std::string_view(buf, 5), 1.0f), 0);  // "CallO"
    // Only the Death and CallOnHit sends arrived; the two unknown names left the counter alone.
    EXPECT_EQ(a.calls, 2);
    EXPECT_FALSE(MessageId(std::string_view()).valid());
}

/// Answers a name that nothing else has registered, and that no object of it has been asked yet.
class LateAnswerer : public Component {
  public:
    int calls = 0;
    void Messages(MessageTable& t) override {
        t.on("OnlyLateAnswerersKnowThis", &LateAnswerer::Hear);
    }
    void Hear() { ++calls; }
};

TEST(MessageTest, ANameSentBeforeItsClassWasEverAskedStillArrives) {
    SceneFixture fx;
    GameObject& obj = fx.Create();
    auto& late = obj.AddComponent<LateAnswerer>();
    late.Invoke("OnlyLateAnswerersKnowThis", 0.1f);
    EXPECT_TRUE(late.IsInvoking("OnlyLateAnswerersKnowThis"));
    fx.Step(0.2f);
    EXPECT_EQ(late.calls, 1);
    EXPECT_EQ(fx.Create("other").AddComponent<LateAnswerer>().gameObject().SendMessage(
                  "OnlyLateAnswerersKnowThis"),
              1);
}

TEST(SceneTest, LoadKeepsDontDestroyOnLoadObjectsAndDropsTheRest) {
    SceneFixture fx;
    fx.engine().RegisterScene("First", [](Scene& s) {
        GameObject& keeper = s.CreateObject("keeper");
        keeper.AddComponent<Survivor>();
        // Parented to the keeper, so it survives the load along with it, although
        // DontDestroyOnLoad is called for the keeper alone.
        s.CreateObject("child", &keeper.transform());
        s.CreateObject("local");
        DontDestroyOnLoad(keeper);
    });
    fx.engine().RegisterScene("Second", [](Scene& s) { s.CreateObject("fresh"); });
    fx.engine().LoadSceneNow("First");
    // The Ref turns false once its object is destroyed, so it can be tested after the load, when a
    // plain pointer would dangle.
    Ref<GameObject> local(FindGameObject("local"));
    ASSERT_TRUE(local);
    fx.Frames(1);

    SceneManager::LoadScene("Second");
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "First");  // loads at the end of the frame
    fx.Frames(1);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Second");
    EXPECT_FALSE(local);
    GameObject* keeper = FindGameObject("keeper");
    ASSERT_NE(keeper, nullptr);
    EXPECT_NE(keeper->transform().Find("child"), nullptr);
    EXPECT_NE(FindGameObject("fresh"), nullptr);
    const int before = keeper->GetComponent<Survivor>()->updates;
    fx.Frames(2);
    // Exactly one update per frame: the load neither dropped the keeper from the update pass nor
    // entered it twice.
    EXPECT_EQ(keeper->GetComponent<Survivor>()->updates, before + 2);
}

TEST(SceneTest, AsyncLoadHappensOnTheNextFrame) {
    SceneFixture fx;
    fx.engine().RegisterScene("Next", [](Scene& s) { s.CreateObject("n"); });
    SceneManager::LoadSceneAsync("Next");
    fx.Frames(1);
    // The asynchronous load needs one frame more than LoadScene: the old scene is still active
    // after the first frame and is replaced during the second.
    EXPECT_NE(SceneManager::GetActiveScene().name(), "Next");
    fx.Frames(1);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Next");
}

TEST(SceneTest, UnknownSceneIsAnErrorThatNamesIt) {
    SceneFixture fx;
    try {
        // The unknown name is rejected in the call itself, before any frame runs, so FAIL is
        // reached only if nothing was thrown.
        SceneManager::LoadScene("Section9");
        FAIL();
    } catch (const ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("Section9"), std::string::npos);
    }
}

TEST(TransformTest, WorldPoseThroughTheHierarchy) {
    SceneFixture fx;
    GameObject& parent = fx.Create("parent");
    GameObject& child = fx.Create("child");
    parent.transform().SetPosition(vec3(10, 0, 0));
    parent.transform().SetEulerZ(90);
    parent.transform().SetLocalScale(vec3(2));
    // Passing false keeps the child's local values, so it takes on the parent's rotation and scale
    // instead of holding its world pose.
    child.transform().SetParent(&parent.transform(), false);
    child.transform().SetLocalPosition(vec3(1, 0, 0));
    // The local point (1, 0, 0) is scaled by 2 to (2, 0, 0), turned by 90 degrees to (0, 2, 0) and
    // moved by the parent's (10, 0, 0), which gives (10, 2, 0).
    const vec3 p = child.transform().position();
    EXPECT_NEAR(p.x, 10.0f, 1e-5);
    EXPECT_NEAR(p.y, 2.0f, 1e-5);
    EXPECT_NEAR(child.transform().up().x, -1.0f, 1e-5);  // rotated with the parent
    // SetPosition takes a world position, so the parent's pose has to be undone to find the local
    // one; reading the position back checks that round trip.
    child.transform().SetPosition(vec3(0, 0, 0));
    EXPECT_NEAR(child.transform().position().x, 0.0f, 1e-5);
    EXPECT_NEAR(child.transform().position().y, 0.0f, 1e-5);
    // Re-parenting keeps the world pose by default.
    child.transform().SetParent(nullptr);
    EXPECT_NEAR(child.transform().position().x, 0.0f, 1e-5);
    // The rotation and scale that came from the parent are now the child's own local values.
    EXPECT_NEAR(child.transform().eulerZ(), 90.0f, 1e-4);
    EXPECT_NEAR(child.transform().localScale().x, 2.0f, 1e-5);
}

TEST(TransformTest, AngleHelpersAndSlerp) {
    EXPECT_NEAR(AngleZ(QuatZ(135)), 135.0f, 1e-4);
    EXPECT_NEAR(AngleZ(QuatZ(-170)), -170.0f, 1e-4);
    // The two angles are 20 degrees apart across the wrap, so halfway is 180; averaging the plain
    // numbers would give 0.
    EXPECT_NEAR(AngleZ(Slerp(QuatZ(170), QuatZ(-170), 0.5f)), 180.0f, 1e-3);  // the short way
    // From 350 to 10 is 20 degrees forward through 360, not 340 back.
    EXPECT_NEAR(DeltaAngle(350, 10), 20.0f, 1e-4);
}

}  // namespace
