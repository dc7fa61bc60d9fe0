/*
 * Drives coroutine routines and delayed calls by name through a fixture that advances either a
 * number of frames or a span of time. The test components suspend on game time, real time, fixed
 * steps, a predicate or another routine, and count how often they resume, so each test compares
 * counters with simulated time. Routines belong to the object they were started on: it must be
 * active to start one, and switching it off ends its routines and pending calls.
 */
#include <gtest/gtest.h>

#include <vector>

#include "support/SceneFixture.h"

namespace {

using namespace platform;
using soul::test::SceneFixture;

class Ticker : public Component {
  public:
    int ticks = 0;
    int realTicks = 0;
    bool finished = false;
    float interval = 0.5f;

    Routine GameTicks() {
        for (;;) {
            // The wait comes before the count, so a routine that has just started shows no tick
            // until a full interval has passed.
            co_await WaitForSeconds(interval);
            ++ticks;
        }
    }
    Routine RealTicks() {
        for (;;) {
            co_await WaitForSecondsRealtime(interval);
            ++realTicks;
        }
    }
    Routine Child(int n) {
        for (int i = 0; i < n; ++i) co_await NextFrame();
        ++ticks;
    }
    Routine Parent() {
        co_await Child(3);
        finished = true;
    }
    Routine SwitchesItselfOff() {
        ++ticks;
        // The body still runs on to its next co_await after this call; it is the suspension there
        // that is never resumed.
        gameObject().SetActive(false);
        co_await NextFrame();
        ++ticks;  // never reached: the switch-off ended the routine
    }
    void Bump() { ++ticks; }
    void Messages(MessageTable& t) override { t.on("Bump", &Ticker::Bump); }
};

TEST(RoutineTest, FirstPartRunsAtOnceAndGameTimeWaitsCountFrames) {
    SceneFixture fx;
    auto& t = fx.Create().AddComponent<Ticker>();
    t.StartRoutine(t.GameTicks());
    EXPECT_EQ(t.ticks, 0);
    fx.Frames(29);
    EXPECT_EQ(t.ticks, 0);
    fx.Frames(1);  // 30 frames of 1/60 s meet the 0.5 s wait
    EXPECT_EQ(t.ticks, 1);
    fx.Step(1.0f);
    // The first 0.5 s plus this second make 1.5 s, which is three intervals.
    EXPECT_EQ(t.ticks, 3);
}

/// Starts one routine from its first Update that notes the frame it began and resumed in.
class UpdateStarter : public Component {
  public:
    int64_t began = -1;
    int64_t resumed = -1;
    void Update() override {
        // StartRoutine runs the body up to its first co_await before it returns, so began is
        // already set when the next Update tests it and only one routine is started.
        if (began < 0) StartRoutine(WaitAFrame());
    }

  private:
    Routine WaitAFrame() {
        began = Time::frameCount;
        co_await NextFrame();
        resumed = Time::frameCount;
    }
};

TEST(RoutineTest, ARoutineStartedFromUpdateResumesOnTheNextFrame) {
    SceneFixture fx;
    auto& u = fx.Create().AddComponent<UpdateStarter>();
    fx.Frames(1);
    ASSERT_GE(u.began, 0);
    EXPECT_EQ(u.resumed, -1) << "the routine pass after Update is still the same frame";
    fx.Frames(1);
    EXPECT_EQ(u.resumed, u.began + 1);
}

TEST(RoutineTest, GameTimeWaitsFreezeAtTimeScaleZeroWhileRealTimeWaitsGoOn) {
    SceneFixture fx;
    auto& t = fx.Create().AddComponent<Ticker>();
    t.StartRoutine(t.GameTicks());
    t.StartRoutine(t.RealTicks());
    Time::timeScale = 0.0f;
    fx.Step(2.0f);
    EXPECT_EQ(t.ticks, 0);
    // Two real seconds at 0.5 s each give four ticks, although game time stood still.
    EXPECT_EQ(t.realTicks, 4);
    EXPECT_FLOAT_EQ(Time::deltaTime, 0.0f);
    Time::timeScale = 1.0f;
    fx.Step(0.5f);
    // The frozen wait kept its whole 0.5 s, so this half second completes it exactly once.
    EXPECT_EQ(t.ticks, 1);
}

TEST(RoutineTest, SwitchOffEndsRoutinesForGood) {
    SceneFixture fx;
    GameObject& obj = fx.Create();
    auto& t = obj.AddComponent<Ticker>();
    t.StartRoutine(t.GameTicks());
    fx.Step(0.5f);
    ASSERT_EQ(t.ticks, 1);
    obj.SetActive(false);
    obj.SetActive(true);
    fx.Step(2.0f);
    EXPECT_EQ(t.ticks, 1);
    // The scheduler holds nothing any more, so the routine was removed by the switch-off and not
    // merely paused until the object came back.
    EXPECT_EQ(fx.engine().scheduler().liveCount(), 0u);

    t.ticks = 0;
    t.StartRoutine(t.SwitchesItselfOff());
    fx.Frames(3);
    EXPECT_EQ(t.ticks, 1);
    // A switched-off object cannot start routines.
    Debug::Capture log;
    // The object is still off here, because SwitchesItselfOff ended by deactivating it.
    EXPECT_FALSE(t.StartRoutine(t.GameTicks()));
    EXPECT_TRUE(log.Contains("switched off"));
}

TEST(RoutineTest, AwaitingARoutineWaitsForItsEnd) {
    SceneFixture fx;
    auto& t = fx.Create().AddComponent<Ticker>();
    t.StartRoutine(t.Parent());
    fx.Frames(2);
    EXPECT_FALSE(t.finished);
    // Child waits three frames, and Parent goes on in the same frame in which Child ends; awaiting
    // it costs no fourth frame.
    fx.Frames(1);
    EXPECT_TRUE(t.finished);
    EXPECT_EQ(t.ticks, 1);
}

TEST(RoutineTest, StopRoutineEndsOnlyThatOne) {
    SceneFixture fx;
    auto& t = fx.Create().AddComponent<Ticker>();
    RoutineHandle game = t.StartRoutine(t.GameTicks());
    t.StartRoutine(t.RealTicks());
    t.StopRoutine(game);
    fx.Step(1.0f);
    EXPECT_EQ(t.ticks, 0);
    EXPECT_EQ(t.realTicks, 2);
}

TEST(RoutineTest, WaitUntilAndFixedUpdateWaits) {
    SceneFixture fx(1, 0.02f);
    class Waiter : public Component {
      public:
        bool flag = false;
        int resumed = 0;
        int fixed = 0;
        Routine UntilFlag() {
            // The predicate is a local of the coroutine, so it lives in the coroutine's frame
            // across the suspension. It reads the member through this and so sees the flag change
            // later.
            auto ready = [this] { return flag; };
            co_await WaitUntil(ready);
            ++resumed;
        }
        Routine EveryStep() {
            for (;;) {
                co_await WaitForFixedUpdate();
                ++fixed;
            }
        }
    };
    auto& w = fx.Create().AddComponent<Waiter>();
    w.StartRoutine(w.UntilFlag());
    w.StartRoutine(w.EveryStep());
    fx.Frames(5);
    EXPECT_EQ(w.resumed, 0);
    // The frame time given to the fixture makes each frame run one fixed step, so five frames give
    // five resumptions.
    EXPECT_EQ(w.fixed, 5);
    w.flag = true;
    fx.Frames(1);
    EXPECT_EQ(w.resumed, 1);
}

TEST(RoutineTest, InvokeCallsByNameAndSwitchOffCancelsIt) {
    SceneFixture fx;
    GameObject& obj = fx.Create();
    auto& t = obj.AddComponent<Ticker>();
    t.Invoke("Bump", 0.25f);
    EXPECT_TRUE(t.IsInvoking("Bump"));
    fx.Step(0.3f);
    EXPECT_EQ(t.ticks, 1);
    EXPECT_FALSE(t.IsInvoking("Bump"));

    t.InvokeRepeating("Bump", 0.1f, 0.1f);
    fx.Step(0.55f);
    // Calls fall at 0.1, 0.2, 0.3, 0.4 and 0.5 s, five on top of the earlier one. Stopping at 0.55
    // s keeps the check clear of the edge of a sixth call.
    EXPECT_EQ(t.ticks, 6);
    t.CancelInvoke("Bump");
    fx.Step(0.5f);
    EXPECT_EQ(t.ticks, 6);

    t.Invoke("Bump", 0.25f);
    obj.SetActive(false);
    obj.SetActive(true);
    fx.Step(0.5f);
    // The switch-off dropped the pending call, and switching the object on again does not bring it
    // back.
    EXPECT_EQ(t.ticks, 6);
}

}  // namespace
