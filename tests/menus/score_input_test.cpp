#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "economy/ScoreBar.h"
#include "menus/ScoreInput.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/services/GameServices.h"
#include "platform/store/SaveStore.h"
#include "platform/store/StartSaveStore.h"
#include "platform/store/TempFolder.h"
#include "platform/ui/Text.h"
#include "state/StatsHolder.h"
#include "support/SceneFixture.h"

namespace {

using namespace platform;
using soul::ScoreBar;
using soul::ScoreInput;
using soul::StatsHolder;
using soul::test::SceneFixture;

/// Takes the place of the game services while it lives, and remembers what it was asked.
struct RecordingServices : GameServices {
    std::vector<std::pair<int64_t, std::string>> reported;
    void SignIn() override {}
    void ReportScore(int64_t score, const std::string& leaderboard,
                     const platform::ScoreDetails&) override {
        reported.emplace_back(score, leaderboard);
    }
    void ShowLeaderboards() override {}
};

/// The score screen at a run's end: the run's score on the bar, the device's best on file.
struct ScoreScreen {
    soul::test::TempFolder dir;
    SceneFixture fx;
    RecordingServices services;
    StatsHolder* stats = nullptr;
    ScoreBar* bar = nullptr;
    ScoreInput* screen = nullptr;
    Text* total = nullptr;
    Text* best = nullptr;
    Animator* anim = nullptr;
    GameObject* buttons = nullptr;

    ScoreScreen(int storedBest, int score) {
        StartSaveStore(fx.engine(), dir.path());
        SaveStore::Save("highScore", storedBest, StatsHolder::kSettingsFile);
        fx.Build([&](Scene& s) {
            stats = &s.CreateObject("StatsHolder").AddComponent<StatsHolder>();
            stats->upgrades = {{"health", 0, 0, {{0, 10, 0, 0, ""}}, ""}};
            stats->weaponRefs = {{"standard", true, true, 0, 1, 0, {{}, {}}, "", "", {}, {}}};
            bar = &s.CreateObject("ScoreBar").AddComponent<ScoreBar>();
            GameObject& root = s.CreateObject("ArcadeScreen");
            screen = &root.AddComponent<ScoreInput>();
            total = &s.CreateObject("Total", &root.transform()).AddComponent<Text>();
            best = &s.CreateObject("Best", &root.transform()).AddComponent<Text>();
            anim = &root.AddComponent<Animator>();
            AnimatorControllerBuilder b;
            b.Trigger("highscore");
            b.State("Idle", std::make_shared<AnimationClip>("idle", 1.0f, true));
            anim->SetController(b.Build());
            buttons = &s.CreateObject("Buttons", &root.transform());
            buttons->SetActive(false);
            screen->totalScore = total;
            screen->highScore = best;
            screen->anim = anim;
            screen->afterScoring = buttons;
        });
        fx.Frames(1);
        bar->score = score;
    }
    ~ScoreScreen() { StatsHolder::instance.reset(); }
};

TEST(ScoreInputTest, TheFirstFrameShowsTheHighScoreOnFile) {
    ScoreScreen t(1234, 0);
    EXPECT_EQ(t.best->text, "1234");
    EXPECT_EQ(t.stats->highScore, 1234);
    EXPECT_TRUE(t.total->text.empty()) << "nothing counted before StartScoring";
}

TEST(ScoreInputTest, CountsUpInTwentiethsThenKeepsOnlyABetterScore) {
    std::vector<std::string> upTo40;
    for (int i = 0; i < 40; i += 2) upTo40.push_back(std::to_string(i));
    upTo40.push_back("40");
    struct Case {
        const char* name;
        int storedBest;
        int score;
        std::vector<std::string> shown;  // every value the total shows, in order
        bool newBest;
    };
    const Case cases[] = {
        {"under 20 shows at once", 0, 19, {"19"}, true},
        {"40 counts by 2 then shows 40", 10, 40, upTo40, true},
        {"equal to the best is not a new best", 40, 40, upTo40, false},
        {"below the best", 500, 40, upTo40, false},
        {"nothing scored on a fresh device", 0, 0, {"0"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScoreScreen t(c.storedBest, c.score);
        t.total->text.clear();
        t.screen->StartScoring();

        // Sampled every frame: the value changes at most once per frame at 60 frames a second.
        std::vector<std::string> shown;
        std::vector<float> at;
        float clock = 0.0f;
        auto sample = [&] {
            if (!t.total->text.empty() && (shown.empty() || shown.back() != t.total->text)) {
                shown.push_back(t.total->text);
                at.push_back(clock);
            }
        };
        sample();
        while (clock < 1.5f) {
            EXPECT_EQ(t.buttons->activeSelf(),
                      shown.size() == c.shown.size() && shown.back() == std::to_string(c.score))
                << "the buttons wait for the count, at " << clock;
            t.fx.Frames(1);
            clock += t.fx.frameTime();
            sample();
        }
        EXPECT_EQ(shown, c.shown);
        if (c.shown.size() > 1) {
            EXPECT_NEAR(at.front(), ScoreInput::kStepSeconds, 0.02f);
            for (size_t i = 1; i < at.size(); ++i)
                EXPECT_NEAR(at[i] - at[i - 1], ScoreInput::kStepSeconds, 0.02f) << shown[i];
        } else {
            EXPECT_FLOAT_EQ(at.front(), 0.0f) << "shown at once";
        }
        EXPECT_TRUE(t.buttons->activeSelf());

        const int best = c.newBest ? c.score : c.storedBest;
        EXPECT_EQ(t.best->text, std::to_string(best));
        EXPECT_EQ(t.stats->highScore, best);
        EXPECT_EQ(SaveStore::Load("highScore", -1, StatsHolder::kSettingsFile), best);
        EXPECT_EQ(t.anim->GetTrigger("highscore"), c.newBest);
        using Report = std::pair<int64_t, std::string>;
        const std::vector<Report> expected =
            c.newBest ? std::vector<Report>{{c.score, "PURGATORY"}} : std::vector<Report>{};
        EXPECT_EQ(t.services.reported, expected);
    }
}

TEST(ScoreInputTest, AHighScoreEditedBelowZeroCountsAsNone) {
    ScoreScreen t(-50, 7);
    EXPECT_EQ(t.best->text, "0");
    t.screen->StartScoring();
    t.fx.Frames(1);
    EXPECT_EQ(t.best->text, "7");
    EXPECT_EQ(t.services.reported.size(), 1u);
}

}  // namespace
