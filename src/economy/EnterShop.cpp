/*
 * Hands the screen over to the shop by switching cameras, aiming the time scale at 1 and silencing
 * the music; a manager that the scene lacks is skipped.
 */
#include "economy/EnterShop.h"

#include "presentation/CamSwitcher.h"
#include "presentation/MusicManager.h"
#include "run/GameChanger.h"
#include "run/TimeManager.h"

namespace soul {

void EnterShop::OpenShop() {
    if (CamSwitcher* cams = CamSwitcher::instance.get()) cams->SwitchCams();
    if (TimeManager* time = TimeManager::instance.get()) time->targetTimeScale = 1.0f;
    if (GameChanger* arena = GameChanger::instance.get()) arena->overrideMusicSwitcher = true;
    if (MusicManager* music = MusicManager::instance.get()) {
        music->SetTrackVolumes(0, 0, 0, 0);
        // At 0.3 per second, a stem at volume 1 takes about 3.3 s to fall silent.
        music->SetTrackFade(kMusicFade, kMusicFade, kMusicFade, kMusicFade);
    }
}

}  // namespace soul
