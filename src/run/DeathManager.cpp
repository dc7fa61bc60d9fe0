#include "run/DeathManager.h"

#include <algorithm>
#include <string>

#include "enemies/BaseEnemy.h"
#include "enemies/StandaloneHealthManager.h"
#include "platform/store/SaveStore.h"
#include "presentation/MusicManager.h"
#include "run/EventController.h"
#include "run/GameChanger.h"
#include "run/TimeManager.h"
#include "state/StatsHolder.h"

namespace soul {

using namespace platform;

void DeathManager::Awake() {
    instance = this;
}

void DeathManager::OnDestroy() {
    if (instance.get() == this) instance.reset();
}

void DeathManager::Messages(MessageTable& t) {
    t.on("CallDeath", &DeathManager::CallDeath);
    t.on("resetScene", &DeathManager::resetScene);
}

std::string DeathManager::SoulsText(int souls) {
    return "> " + std::to_string(souls) + " SOULS AVAILABLE";
}

void DeathManager::resetScene() {
    SceneManager::LoadScene(SceneManager::GetActiveScene().name());
}

void DeathManager::CallDeath() {
    // The flag is not cleared here, so repeated calls cannot run a second sequence or change the
    // curse twice.
    if (called_) return;
    called_ = true;
    StartRoutine(DeathSequence());
}

void DeathManager::DestroyEnemies() {
    for (BaseEnemy* e : FindObjectsOfType<BaseEnemy>()) e->gameObject().SetActive(false);
    for (StandaloneHealthManager* h : FindObjectsOfType<StandaloneHealthManager>())
        h->gameObject().SetActive(false);
}

void DeathManager::AdjustCurse() {
    StatsHolder* sh = StatsHolder::instance.get();
    if (!sh) return;
    const int mod = sh->difficulty == "hard" ? 3 : sh->difficulty == "medium" ? 2 : 1;
    // Without an EventController the wave counts as 0, which lowers the curse.
    const int n = EventController::instance ? EventController::instance->waveNumber : 0;
    // Reaching wave 5 raises the curse by 1, 2 or 3 with difficulty, and dying by wave 3 lowers it
    // by 2; wave 4 leaves it alone. On "hard" a curse of 98 becomes 101 and is clamped to 100.
    if (n >= 5) sh->curse = std::clamp(sh->curse + mod, 0, 100);
    if (n <= 3) sh->curse = std::clamp(sh->curse - 2, 0, 100);
}

Routine DeathManager::DeathSequence() {
    co_await WaitForSecondsRealtime(3.0f);
    if (deathScreen) deathScreen->SetTrigger("fadeOut");
    if (TimeManager* tm = TimeManager::instance.get()) tm->targetTimeScale = 1.0f;
    // Set before the tracks are faded, so the music switcher does not compete with the volumes set
    // below.
    if (GameChanger* gc = GameChanger::instance.get()) gc->overrideMusicSwitcher = true;
    if (MusicManager* mm = MusicManager::instance.get()) {
        mm->SetTrackFade(0.3f, 0.3f, 0.3f, 0.3f);
        mm->SetTrackVolumes(0.0f, 0.0f, 0.0f, 0.0f);
    }
    StatsHolder* sh = StatsHolder::instance.get();
    if (sh && sh->Arcade) {
        // The order matters: the old run is deleted, the tutorial is marked as seen in the new
        // file, and only then is the holder loaded from it. Loading earlier would bring the old
        // run back into memory.
        SaveStore::DeleteFile(StatsHolder::kArcadeFile);
        SaveStore::Save("showTutorial", false, StatsHolder::kArcadeFile);
        sh->LoadData(StatsHolder::kArcadeFile);
        co_await WaitForSecondsRealtime(3.0f);
        DestroyEnemies();
        if (arcadeScreen) arcadeScreen->SetActive(true);
        co_return;
    }
    co_await WaitForSecondsRealtime(1.0f);
    if (youDied) youDied->SetActive(true);
    co_await WaitForSecondsRealtime(2.0f);
    // Enemies go 6 real seconds into the sequence, behind the death card, and the buttons follow 2
    // seconds later.
    DestroyEnemies();
    AdjustCurse();
    blackedOut = true;
    if (soulsC) soulsC->SetActive(true);
    // Fetched again, since the earlier pointer was taken before two waits.
    sh = StatsHolder::instance.get();
    if (soulsCollected) soulsCollected->text = SoulsText(sh ? sh->soulsBanked : 0);
    co_await WaitForSecondsRealtime(2.0f);
    if (buttons) buttons->SetActive(true);
}

}  // namespace soul
