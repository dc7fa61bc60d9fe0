#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/Input.h"
#include "platform/input/InputRecorder.h"
#include "platform/input/InputReplayer.h"
#include "support/SceneFixture.h"

namespace {

using namespace platform;
using soul::test::SceneFixture;

/// What the game saw each frame: every touch's finger, phase and position, and Escape.
class Watcher : public Component {
  public:
    std::vector<std::string>* seen = nullptr;
    void Update() override {
        std::string frame;
        for (int i = 0; i < Input::touchCount(); ++i) {
            const Touch t = Input::GetTouch(i);
            frame += std::to_string(t.fingerId) + ":" + std::to_string(static_cast<int>(t.phase)) +
                     "@" + std::to_string(t.position.x) + " ";
        }
        if (Input::GetKeyDown(Key::Escape)) frame += "esc";
        seen->push_back(frame);
    }
};

/// A scripted minute's worth of input: taps, a drag, a press and release in one frame.
void Script(SceneFixture& fx, int frame) {
    if (frame == 2) fx.TouchDown(1, vec2(10, 10));
    if (frame == 3) fx.TouchMove(1, vec2(30, 10));
    if (frame == 5) fx.TouchUp(1, vec2(40, 10));
    if (frame == 6) {
        // Both land in one frame: the release waits, and must not be taped twice.
        fx.TouchDown(2, vec2(50, 50));
        fx.TouchUp(2, vec2(50, 50));
        fx.PressKey(Key::Escape);
    }
}

std::vector<std::string> PlayTwelveFrames(InputTape* tape, bool scripted) {
    SceneFixture fx;
    std::vector<std::string> seen;
    fx.Build([&seen](Scene& s) { s.CreateObject("w").AddComponent<Watcher>().seen = &seen; });
    if (tape) Input::SetTape(tape);
    for (int f = 0; f < 12; ++f) {
        if (scripted) Script(fx, f);
        fx.Frame(f == 4 ? 0.25f : 1.0f / 60.0f);
    }
    Input::SetTape(nullptr);
    return seen;
}

TEST(InputTape, ReplayedInputGivesTheGameTheSameFramesAndLiveInputIsIgnored) {
    InputRecorder recorder(Replay{"v", "Test", 7, {}, {}, 0});
    Input::SetTape(nullptr);  // Run sets it once the fixture exists
    const std::vector<std::string> played = PlayTwelveFrames(&recorder, true);
    const Replay taped = recorder.Take(42);
    ASSERT_EQ(taped.frames.size(), 12u);
    EXPECT_FLOAT_EQ(taped.frames[4].dt, 0.25f);
    // Frame 6's finger 2 down and up and the key's down and up: four events, once each.
    EXPECT_EQ(taped.frames[6].events.size(), 4u);
    EXPECT_TRUE(taped.frames[7].events.empty());
    EXPECT_EQ(taped.hash, 42u);

    InputReplayer replayer(taped);
    Input::SetTape(nullptr);
    // No script during the replay: the game still sees what the player did.
    EXPECT_EQ(PlayTwelveFrames(&replayer, false), played);
    EXPECT_TRUE(replayer.finished());

    InputReplayer again(taped);
    Input::SetTape(nullptr);
    // A script during the replay is live input from elsewhere: ignored too.
    EXPECT_EQ(PlayTwelveFrames(&again, true), played);
    EXPECT_NE(PlayTwelveFrames(nullptr, false), played);
}

}  // namespace
