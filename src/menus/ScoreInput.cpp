#include "menus/ScoreInput.h"

#include <cstdint>
#include <string>

#include "economy/ScoreBar.h"
#include "platform/anim/Animator.h"
#include "platform/services/GameServices.h"
#include "platform/store/SaveStore.h"
#include "platform/ui/Text.h"
#include "presentation/AudioManager.h"
#include "run/EventController.h"
#include "state/StatsHolder.h"

namespace soul {

using namespace platform;

void ScoreInput::Messages(MessageTable& t) {
    t.on("StartScoring", &ScoreInput::StartScoring);
}

void ScoreInput::Start() {
    best_ = SaveStore::Load("highScore", 0, StatsHolder::kSettingsFile);
    // An edited file cannot make the next run's score look beaten or unbeatable.
    if (best_ < 0) best_ = 0;
    if (StatsHolder* stats = StatsHolder::instance.get()) stats->highScore = best_;
    ShowBest(best_);
}

void ScoreInput::StartScoring() {
    const ScoreBar* bar = ScoreBar::instance.get();
    // A second call starts the count afresh rather than running two against each other.
    StopRoutine(counting_);
    counting_ = StartRoutine(Scoring(bar ? bar->score : 0));
}

Routine ScoreInput::Scoring(int score) {
    const int step = score / kSteps;
    if (step > 0) {
        for (int64_t i = 0; i < score; i += step) {
            co_await WaitForSecondsRealtime(kStepSeconds);
            ShowTotal(static_cast<int>(i));
            if (AudioManager* audio = AudioManager::instance.get()) audio->Play("ScoreTick");
        }
        // The last counted value stays up for a step too, rather than being replaced in
        // the frame it appeared.
        co_await WaitForSecondsRealtime(kStepSeconds);
    }
    ShowTotal(score);

    StatsHolder* stats = StatsHolder::instance.get();
    const int stored = stats ? stats->highScore : best_;
    if (stored < score) {
        GameServices::Get().ReportScore(score, kLeaderboard, Details());
        best_ = score;
        ShowBest(score);
        if (Animator* a = anim.get()) a->SetTrigger("highscore");
        if (stats) {
            stats->highScore = score;
            stats->SaveSettings();
        } else {
            SaveStore::Save("highScore", score, StatsHolder::kSettingsFile);
        }
    }
    if (GameObject* rest = afterScoring.get()) rest->SetActive(true);
}

ScoreDetails ScoreInput::Details() {
    ScoreDetails d;
    if (const StatsHolder* stats = StatsHolder::instance.get()) d.group = stats->difficulty;
    // A purgatory run has no chapters: it got as far as the wave it died in.
    if (const EventController* waves = EventController::instance.get())
        d.reached = "WAVE " + std::to_string(waves->waveNumber);
    return d;
}

void ScoreInput::ShowTotal(int value) {
    if (Text* t = totalScore.get()) t->text = std::to_string(value);
}

void ScoreInput::ShowBest(int value) {
    if (Text* t = highScore.get()) t->text = std::to_string(value);
}

}  // namespace soul
