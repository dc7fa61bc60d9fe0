/*
 * Waits for the animation's landing message, then reveals the texts, plays the thud and shakes the
 * camera. With no arena the count reads 0.
 */
#include "economy/GraveStone.h"

#include <string>

#include "presentation/CamShake.h"
#include "run/GameChanger.h"

namespace soul {

void GraveStone::OnLanding() {
    if (deathText) deathText->SetEnabled(true);
    GameChanger* arena = GameChanger::instance.get();
    if (soulsText) {
        soulsText->text = std::to_string(arena ? arena->money : 0) + " souls recovered";
        soulsText->SetEnabled(true);
    }
    if (landSound) landSound->Play();
    // The arena's own shaker is preferred; the global one is the fallback.
    CamShake* shaker =
        arena && arena->camShaker ? arena->camShaker.get() : CamShake::instance.get();
    if (shaker) shaker->StartShake(0.5f, 0.3f);
}

void GraveStone::Messages(platform::MessageTable& t) {
    t.on("OnLanding", &GraveStone::OnLanding);
}

}  // namespace soul
