#include "economy/PurificationManager.h"

#include "economy/CoinScript.h"
#include "presentation/MusicManager.h"
#include "run/DeathManager.h"
#include "run/GameChanger.h"
#include "run/TimeManager.h"
#include "ship/ShipMain.h"
#include "state/StatsHolder.h"

namespace soul {

using namespace platform;

void PurificationManager::Awake() {
    instance = this;
}

void PurificationManager::OnDestroy() {
    // Only the current holder clears the reference, so a late destroy cannot wipe out a newer
    // instance.
    if (instance.get() == this) instance.reset();
}

void PurificationManager::Messages(MessageTable& t) {
    t.on("CallPurify", &PurificationManager::CallPurify);
    t.on("NextChapter", &PurificationManager::NextChapter);
}

void PurificationManager::CallPurify(float time) {
    // A second boss part dying in the same end would bank the reward twice.
    if (called_) return;
    called_ = true;
    StartRoutine(Purify(time));
}

void PurificationManager::NextChapter() {
    SceneManager::LoadSceneAsync("LoadingScreen");
}

void PurificationManager::BankLyingCoins() {
    StatsHolder* stats = StatsHolder::instance.get();
    if (!stats) return;
    for (CoinScript* coin : FindObjectsOfType<CoinScript>()) {
        stats->soulsBanked += coin->value;
        coin->Disable();
    }
}

Routine PurificationManager::Purify(float time) {
    if (StatsHolder* stats = StatsHolder::instance.get()) {
        stats->chapterDisplay = true;
        const GameChanger* gc = GameChanger::instance.get();
        stats->chapter = (gc ? gc->thisChapter : stats->chapter) + 1;
    }
    if (ShipMain* ship = ShipMain::instance.get()) ship->invinsible = true;
    if (TimeManager* tm = TimeManager::instance.get()) tm->StartTimeOverride(kSlowScale, kPriority);
    co_await WaitForSecondsRealtime(time);

    if (deathScreen) deathScreen->SetTrigger("fadeOut");
    if (TimeManager* tm = TimeManager::instance.get()) tm->targetTimeScale = 1.0f;
    if (GameChanger* gc = GameChanger::instance.get()) gc->overrideMusicSwitcher = true;
    co_await WaitForSecondsRealtime(5.0f);

    if (MusicManager* mm = MusicManager::instance.get()) {
        mm->SetTrackFade(0.1f, 0.1f, 0.1f, 0.1f);
        mm->SetTrackVolumes(0.0f, 0.0f, 0.0f, 0.0f);
    }
    // The boss's own drop pours out while the game is slowed to a crawl: the player won the
    // chapter, so what the ship can no longer fly to is banked rather than lost.
    BankLyingCoins();
    if (ShipMain* ship = ShipMain::instance.get()) ship->gameObject().SetActive(false);
    if (TimeManager* tm = TimeManager::instance.get()) tm->EndTimeOverride(kPriority);
    if (youDied) youDied->SetActive(true);
    co_await WaitForSecondsRealtime(2.0f);

    StatsHolder* stats = StatsHolder::instance.get();
    if (stats) stats->soulsBanked += kReward;
    if (soulsC) soulsC->SetActive(true);
    if (soulsCollected)
        soulsCollected->text = DeathManager::SoulsText(stats ? stats->soulsBanked : 0);
    co_await WaitForSecondsRealtime(2.0f);

    if (buttons) buttons->SetActive(true);
}

}  // namespace soul
