#include "app/AutoplayBot.h"

#include <algorithm>
#include <cstdio>

#include "economy/ArcadeUpgrade.h"
#include "economy/PurificationManager.h"
#include "enemies/BaseEnemy.h"
#include "menus/OpeningScene.h"
#include "platform/input/Input.h"
#include "platform/render/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "run/BaseWave.h"
#include "run/EnemyManager.h"
#include "run/EventController.h"
#include "run/GameChanger.h"
#include "run/WaveManager.h"
#include "ship/ShipMain.h"
#include "state/StatsHolder.h"

namespace soul {
namespace {

using namespace platform;

/// The finger the bot taps with (the mouse is finger 0).
constexpr int kFinger = 1;
/// A slot that holds a game in progress shows its chapter.
constexpr std::string_view kInProgress = "Chapter ";

/// The buttons a player presses to get into play and keep playing, most urgent first: the
/// tutorial's, the death card's retry, the pause menu's resume should a tap ever open it, the
/// purification's next chapter, and the menu's way into a story game. The save slots come
/// between "PLAY" and "EASY" (PressButtons).
constexpr std::string_view kInPlay[] = {"GOT IT", "RETRY", "RESUME", "NEXT CHAPTER"};
constexpr std::string_view kDifficulty = "EASY";
constexpr std::string_view kPlay = "PLAY";
constexpr std::string_view kNewGame = "NEW GAME";

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

/// Whether `obj` or something under it shows `label` (a text starting with it when
/// `prefix`), not counting what belongs to another button inside it.
bool Shows(const GameObject& obj, std::string_view label, bool prefix, bool top = true) {
    if (!obj.activeInHierarchy()) return false;
    if (!top && obj.GetComponent<Button>()) return false;
    if (const Text* t = obj.GetComponent<Text>()) {
        if (prefix ? StartsWith(t->text, label) : t->text == label) return true;
    }
    for (const Transform* child : obj.transform().children()) {
        if (Shows(child->gameObject(), label, prefix, false)) return true;
    }
    return false;
}

/// The first pressable button on screen that shows `label`.
Button* Find(const std::vector<Button*>& buttons, std::string_view label, bool prefix = false) {
    for (Button* b : buttons) {
        if (b->IsInteractable() && b->GetComponent<RectTransform>() &&
            Shows(b->gameObject(), label, prefix))
            return b;
    }
    return nullptr;
}

}  // namespace

void AutoplayBot::OnSceneLoaded(Scene&) {
    menu_ = FindObjectOfType<OpeningScene>();
    holding_ = false;
    sinceButton_ = 0.0f;  // let the new screen settle first
}

void AutoplayBot::OnPhase(FramePhase phase) {
    // After the frame's game code, so the taps land at the start of the next frame.
    if (phase != FramePhase::FrameEnd) return;
    Observe();
    sinceButton_ += Time::unscaledDeltaTime;
    if (fingerDown_) {
        if (holding_ && SkipIntro()) return;
        Release();
        return;
    }
    ShipMain* ship = ShipMain::instance.get();
    const GameChanger* arena = GameChanger::instance.get();
    // The purification's card comes up over a live ship and a running arena.
    const PurificationManager* purify = PurificationManager::instance.get();
    const bool purified = purify && purify->buttons && purify->buttons->activeInHierarchy();
    if (ship && !ShipMain::dead && arena && !arena->paused && !purified) {
        PlayField(*ship);
        return;
    }
    if (sinceButton_ < kButtonInterval) return;
    if (SkipIntro()) return;
    PressButtons();
}

void AutoplayBot::Observe() {
    if (EventController* ec = EventController::instance.get()) {
        if (events_.get() != ec) {
            events_ = ec;
            lastWave_ = ec->waveNumber;
            bossNoted_ = false;
            jumped_ = false;
        }
        // A run opened at a later wave (a boss-wave scene) jumps there: nothing was cleared,
        // and the wave it starts next is its first.
        if (ec->waveNumber > lastWave_ + 1) {
            lastWave_ = ec->waveNumber;
            jumped_ = true;
        }
        // Wave 0 starts the chapter; every later start means the one before was cleared.
        for (; lastWave_ < ec->waveNumber; ++lastWave_) {
            if (lastWave_ >= 1 && !jumped_) ++tally_.wavesCleared;
            jumped_ = false;
        }
        ObserveBoss(*ec);
    }
    const bool dead = ShipMain::instance && ShipMain::dead;
    if (dead && !wasDead_) {
        ++tally_.deaths;
        if (tally_.wavesBeforeFirstDeath < 0) tally_.wavesBeforeFirstDeath = tally_.wavesCleared;
    }
    wasDead_ = dead;
    if (const StatsHolder* stats = StatsHolder::instance.get()) {
        // The purification moves the chapter on; the menu's loads do too, but not in play.
        if (stats->chapter > lastChapter_ && lastChapter_ > 0 && PurificationManager::instance)
            ++tally_.chaptersFinished;
        lastChapter_ = stats->chapter;
    }
}

void AutoplayBot::ObserveBoss(const EventController& ec) {
    const WaveManager* wm = ec.wm.get();
    // The boss wave is the plan's last; a placeholder one brings no enemy to fight.
    if (bossNoted_ || !wm || !wm->bossWave || wm->thisRun.empty() ||
        ec.waveNumber != static_cast<int>(wm->thisRun.size()) || !EnemyManager::instance)
        return;
    for (const Ref<GameObject>& obj : EnemyManager::instance->enemiesOnScreen) {
        const BaseEnemy* e = obj ? obj->GetComponent<BaseEnemy>() : nullptr;
        if (!e || !e->alive || e->trap || !obj->activeInHierarchy()) continue;
        bossNoted_ = true;
        const std::string& name = wm->bossWave->waveName;
        std::vector<std::string>& seen = tally_.bossesFought;
        if (std::find(seen.begin(), seen.end(), name) == seen.end()) seen.push_back(name);
        return;
    }
}

bool AutoplayBot::SkipIntro() {
    const OpeningScene* menu = menu_.get();
    if (!menu || !menu->cinematic) {
        holding_ = false;
        return false;
    }
    if (!fingerDown_) {
        const vec2 middle(Screen::width() * 0.5f, Screen::height() * 0.5f);
        Tap(middle);
        holding_ = true;
    }
    return true;
}

bool AutoplayBot::PressButtons() {
    const std::vector<Button*> buttons = FindObjectsOfType<Button>();
    Button* press = nullptr;
    for (std::string_view label : kInPlay) {
        if ((press = Find(buttons, label))) {
            if (label == "RETRY") ++tally_.retries;
            break;
        }
    }
    // Purgatory's cards: the first of the hand, whatever it is.
    if (!press) {
        for (Button* b : buttons) {
            if (b->IsInteractable() && b->GetComponent<ArcadeUpgrade>() &&
                b->gameObject().activeInHierarchy()) {
                press = b;
                break;
            }
        }
    }
    // The menu: into the story machine, a save in progress or else a new game, on easy.
    if (!press) press = Find(buttons, kDifficulty);
    if (!press) press = Find(buttons, kInProgress, true);
    if (!press) press = Find(buttons, kNewGame);
    if (!press && OpeningScene::state == "left") press = Find(buttons, kPlay);
    if (!press) return false;
    Tap(press->GetComponent<RectTransform>()->GetScreenRect().center());
    sinceButton_ = 0.0f;
    return true;
}

void AutoplayBot::Tap(vec2 screen) {
    Input::PushTouchDown(kFinger, screen);
    fingerDown_ = true;
    fingerAt_ = screen;
    ++tally_.taps;
}

void AutoplayBot::Release() {
    Input::PushTouchUp(kFinger, fingerAt_);
    fingerDown_ = false;
    holding_ = false;
}

std::string AutoplayBot::Summary() const {
    std::string bosses;
    for (const std::string& name : tally_.bossesFought)
        bosses += (bosses.empty() ? "" : "; ") + name;
    char line[200];
    std::snprintf(
        line, sizeof line,
        "autoplay: waves cleared %d (%d before the first death), deaths %d, retries %d, "
        "chapters finished %d, taps %d",
        tally_.wavesCleared,
        tally_.wavesBeforeFirstDeath < 0 ? tally_.wavesCleared : tally_.wavesBeforeFirstDeath,
        tally_.deaths, tally_.retries, tally_.chaptersFinished, tally_.taps);
    return std::string(line) + ", bosses fought " + (bosses.empty() ? "none" : bosses);
}

}  // namespace soul
