/*
 * Checks the polled input state that a game component would see after each frame. Each test pushes
 * events, through the fixture or straight into Input, then runs frames and reads touches, keys or
 * the mouse, so a push has to come before the frame that should show it. Short-lived states such
 * as Began, Ended, key down and key up are tested by reading them again after the next frame, when
 * they must have changed or gone. Touches are mostly looked up by finger id, because their index
 * depends on the order in which they began.
 */
#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "support/SceneFixture.h"

namespace {

using namespace platform;
using soul::test::SceneFixture;

class InputTest : public ::testing::Test {
  protected:
    // The builder adds no objects: the tests read Input directly after a frame instead of from a
    // component.
    void SetUp() override {
        fx.Build([](Scene&) {});
    }
    SceneFixture fx;
};

/// What a game component sees in its Update: the phase of finger `id`, or none.
std::optional<Touch> Finger(int id) {
    // Searches the current frame's touches. The result is a copy, so it keeps its phase when later
    // frames run, and a finger that is not listed gives nullopt.
    for (int i = 0; i < Input::touchCount(); ++i) {
        if (Input::GetTouch(i).fingerId == id) return Input::GetTouch(i);
    }
    return std::nullopt;
}

TEST_F(InputTest, TouchGoesThroughItsPhasesFromAPushedSequence) {
    fx.TouchDown(3, vec2(100, 200));
    fx.Frames(1);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).position, vec2(100, 200));
    EXPECT_EQ(Input::GetTouch(0).fingerId, 3);

    fx.Frames(1);
    EXPECT_EQ(Finger(3)->phase, TouchPhase::Stationary);
    EXPECT_EQ(Finger(3)->deltaPosition, vec2(0));

    fx.TouchMove(3, vec2(110, 195));
    fx.TouchMove(3, vec2(130, 190));  // two moves in a frame add up
    fx.Frames(1);
    EXPECT_EQ(Finger(3)->phase, TouchPhase::Moved);
    // Measured from the last frame's position, (100, 200) to (130, 190), and not from the stop in
    // between at (110, 195).
    EXPECT_EQ(Finger(3)->deltaPosition, vec2(30, -10));
    EXPECT_EQ(Finger(3)->position, vec2(130, 190));

    fx.Frames(1);
    EXPECT_EQ(Finger(3)->phase, TouchPhase::Stationary);

    // The release point is one unit past the last move, so the position check shows that the
    // release carries its own position. The ended touch is listed for one frame and gone in the
    // next.
    fx.TouchUp(3, vec2(131, 190));
    fx.Frames(1);
    EXPECT_EQ(Finger(3)->phase, TouchPhase::Ended);
    EXPECT_EQ(Finger(3)->position, vec2(131, 190));
    fx.Frames(1);
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, ATapInsideOneFrameStillBeginsAndEnds) {
    fx.TouchDown(1, vec2(5, 5));
    fx.TouchMove(1, vec2(6, 5));
    fx.TouchUp(1, vec2(7, 5));
    fx.TouchDown(1, vec2(50, 50));  // and a second tap of the same finger
    fx.TouchUp(1, vec2(50, 50));
    std::vector<TouchPhase> seen;
    // Five events are waiting before the first frame, yet a frame can show a finger in one phase
    // only. The two taps therefore need four frames, and the frames without the finger add nothing
    // to `seen`.
    for (int i = 0; i < 6; ++i) {
        fx.Frames(1);
        if (auto t = Finger(1)) seen.push_back(t->phase);
    }
    const std::vector<TouchPhase> expected = {TouchPhase::Began, TouchPhase::Ended,
                                              TouchPhase::Began, TouchPhase::Ended};
    EXPECT_EQ(seen, expected);
}

TEST_F(InputTest, CancelEndsATouchWithoutARelease) {
    fx.TouchDown(1, vec2(10, 10));
    fx.TouchDown(2, vec2(20, 20));
    fx.Frames(1);
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);  // in the order they began
    // One finger is cancelled in the same frame as the other moves, so neither event may swallow
    // or alter the other.
    fx.TouchCancel(1);
    fx.TouchMove(2, vec2(25, 20));
    fx.Frames(1);
    EXPECT_EQ(Finger(1)->phase, TouchPhase::Canceled);
    EXPECT_EQ(Finger(2)->phase, TouchPhase::Moved);
    fx.Frames(1);
    EXPECT_FALSE(Finger(1));
    EXPECT_EQ(Finger(2)->phase, TouchPhase::Stationary);
    // Events for a finger that is not down are ignored.
    fx.TouchMove(9, vec2(1, 1));
    fx.TouchUp(9, vec2(1, 1));
    fx.Frames(1);
    EXPECT_EQ(Input::touchCount(), 1);
}

TEST_F(InputTest, KeysReportDownHeldAndUp) {
    fx.KeyDown(Key::Space);
    fx.Frames(1);
    EXPECT_TRUE(Input::GetKeyDown(Key::Space));
    EXPECT_TRUE(Input::GetKey(Key::Space));
    EXPECT_TRUE(Input::anyKeyDown());
    fx.Frames(1);
    EXPECT_FALSE(Input::GetKeyDown(Key::Space));
    EXPECT_TRUE(Input::GetKey(Key::Space));
    fx.KeyUp(Key::Space);
    fx.Frames(1);
    EXPECT_TRUE(Input::GetKeyUp(Key::Space));
    EXPECT_FALSE(Input::GetKey(Key::Space));
    fx.Frames(1);
    EXPECT_FALSE(Input::GetKeyUp(Key::Space));

    // A press inside one frame shows as down, then up on the next.
    fx.PressKey(Key::Escape);
    fx.Frames(1);
    EXPECT_TRUE(Input::GetKeyDown(Key::Escape));
    EXPECT_FALSE(Input::GetKeyUp(Key::Escape));
    fx.Frames(1);
    EXPECT_TRUE(Input::GetKeyUp(Key::Escape));
    EXPECT_FALSE(Input::GetKeyDown(Key::Escape));
}

TEST_F(InputTest, TheMouseIsFingerZero) {
    Input::PushMouseMove(vec2(300, 400));
    Input::PushMouseButton(0, true);
    fx.Frames(1);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), vec3(300, 400, 0));
    ASSERT_TRUE(Finger(Input::kMouseFingerId));
    EXPECT_EQ(Finger(Input::kMouseFingerId)->phase, TouchPhase::Began);
    Input::PushMouseMove(vec2(320, 400));
    fx.Frames(1);
    EXPECT_EQ(Finger(0)->phase, TouchPhase::Moved);
    EXPECT_EQ(Finger(0)->deltaPosition, vec2(20, 0));
    Input::PushMouseButton(0, false);
    fx.Frames(1);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Finger(0)->phase, TouchPhase::Ended);
    // The right button is not a finger; moving without a button is not a drag.
    Input::PushMouseButton(1, true);
    Input::PushMouseMove(vec2(10, 10));
    // Two frames, so that GetMouseButton is read while the button is held and not just in the
    // frame of the press.
    fx.Frames(2);
    EXPECT_TRUE(Input::GetMouseButton(1));
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, ReleaseAllCancelsFingersAndLiftsKeys) {
    fx.KeyDown(Key::A);
    fx.TouchDown(1, vec2(1, 1));
    // The second frame takes the key and the finger past their first one, so both are simply held
    // when everything is let go.
    fx.Frames(2);
    Input::PushReleaseAll();
    fx.Frames(1);
    EXPECT_TRUE(Input::GetKeyUp(Key::A));
    EXPECT_EQ(Finger(1)->phase, TouchPhase::Canceled);
}

TEST_F(InputTest, WheelNotchesAddUpForOneFrameThenClear) {
    Input::PushMouseWheel(vec2(0, 1));
    Input::PushMouseWheel(vec2(0, 2));
    Input::PushMouseWheel(vec2(-1, 0));
    fx.Frames(1);
    // (0, 1) + (0, 2) + (-1, 0) = (-1, 3): each axis is summed on its own.
    EXPECT_EQ(Input::mouseScrollDelta(), vec2(-1, 3));
    fx.Frames(1);
    EXPECT_EQ(Input::mouseScrollDelta(), vec2(0));
}

}  // namespace
