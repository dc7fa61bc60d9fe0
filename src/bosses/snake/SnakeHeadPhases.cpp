#include "bosses/snake/SnakeHead.h"
#include "bosses/snake/snakeTail.h"
#include "economy/PurificationManager.h"
#include "presentation/GlitchManager.h"
#include "run/PoolManager.h"
#include "run/TimeManager.h"
#include "ship/ShipMain.h"

namespace soul {

using namespace platform;

namespace {

constexpr float kPhaseParticleSize = 0.5f;
constexpr vec4 kBlack{0.0f, 0.0f, 0.0f, 1.0f};

}  // namespace

void SnakeHead::CutAttack() {
    // Without this the looping spit animation and the wings of a cut-off attack carried on
    // into the new phase.
    if (myAnim) myAnim->SetBool("lilSpit", false);
    SetWings(false);
    spitCounter = 0;
    turnRate = 2.0f;
}

Routine SnakeHead::TurnRed() {
    CutAttack();
    ToFollow();
    SetTrackVolumes(0.0f, 0.0f, 1.0f, 0.3f);
    PlayClip(screechSound, 1.0f, 1.0f);
    co_await WaitForSeconds(0.5f);

    Shake(5.0f, 0.2f);
    if (GlitchManager* g = GlitchManager::instance.get()) g->StartGlitch(1.0f, 0.1f);
    SpawnHealth();
    SpawnHealth();
    if (myRend) myRend->color = phaseTwoColour;
    SetEyesColour(phaseTwoColour);

    for (size_t i = 0; i < snake_tail_scripts.size(); ++i) {
        co_await WaitForSeconds(0.05f);
        snakeTail* segment = snake_tail_scripts[i].get();
        if (!segment) continue;
        const Transform& at = segment->transform();
        if (PoolManager::instance) {
            for (int c = 0; c < 2; ++c) {
                PoolManager::instance->pools["coins"].GetObject(
                    at.position(), QuatZ(static_cast<float>(Random::RangeInt(0, 359))));
            }
        }
        SpawnParticles(at, phaseTwoColour, kPhaseParticleSize);
        if (segment->myRend) segment->myRend->color = phaseTwoColour;
    }
}

Routine SnakeHead::SkinnedAnimation() {
    invinsible = true;
    CutAttack();
    attackID = "still";
    SetTrackVolumes(0.0f, 0.0f, 0.0f, 0.0f);
    PlayClip(screechSound, 1.0f, 1.0f);
    if (myRend) myRend->color = phaseThreeColour;
    if (myAnim) myAnim->SetTrigger("skinned");
    if (leftFang) leftFang->SetEnabled(false);
    if (rightFang) rightFang->SetEnabled(false);
    SetEyesColour(kBlack);
    SpawnHealth();
    SpawnHealth();
    float step = 0.2f;

    // The last segment keeps its skin.
    for (int i = 0; i < number_of_segments; ++i) {
        Shake(step, 0.2f);
        co_await WaitForSeconds(step);
        step *= 0.95f;
        snakeTail* segment = snake_tail_scripts[static_cast<size_t>(i)].get();
        if (!segment) continue;
        SpawnParticles(segment->transform(), phaseTwoColour, kPhaseParticleSize);
        if (segment->myRend) segment->myRend->color = phaseThreeColour;
        if (segment->myAnim) segment->myAnim->SetTrigger("skinned");
    }

    co_await WaitForSeconds(1.0f);
    if (GlitchManager* g = GlitchManager::instance.get()) g->StartGlitch(1.0f, 0.9f);
    if (!skeletonSounds.empty()) {
        const int i = Random::RangeInt(0, static_cast<int>(skeletonSounds.size()) - 1);
        PlayClip(skeletonSounds[static_cast<size_t>(i)], 0.8f, Random::Range(1.0f, 1.5f));
    }
    SetTrackVolumes(0.0f, 0.0f, 1.0f, 0.8f);
    if (ShipMain* ship = ShipMain::instance.get()) ship->overrideTimeSheild = false;
    if (TimeManager* tm = TimeManager::instance.get()) tm->targetTimeScale = 1.0f;
    ToFollow();
    invinsible = false;
}

Routine SnakeHead::DeathAnimation() {
    // With alive cleared, StateStep no longer runs, so a head in mid-charge has to be stopped
    // here.
    SetVelocity(0.0f);
    invinsible = true;
    alive = false;
    // A dead snake no longer runs its grip: held on, it would keep the ship caught for good.
    grip = 0.0f;
    touching = false;
    CutAttack();
    attackID = "still";
    SetTrackVolumes(0.0f, 0.0f, 0.0f, 0.0f);
    PlayClip(screechSound, 1.0f, 1.0f);

    for (int i = number_of_segments; i >= 0; --i) {
        Shake(0.075f, 0.3f);
        co_await WaitForSeconds(0.05f);
        if (snakeTail* segment = snake_tail_scripts[static_cast<size_t>(i)].get()) {
            SpawnItems(segment->transform());
            SpawnParticles(segment->transform(), phaseTwoColour, kPhaseParticleSize);
            if (segment->myAnim) segment->myAnim->SetTrigger("dead");
        }
        // Outside the check above, so a segment already gone still ends the chapter. With 12 it is
        // the third one, about 0.15 s in; with number_of_segments below 10 the call would never
        // come.
        if (i == kPurifySegment) {
            if (PurificationManager* purify = PurificationManager::instance.get())
                purify->CallPurify(1.0f);
        }
    }
    // Comes last because the end of this animation calls Death, which destroys the head that runs
    // this routine.
    if (myAnim) myAnim->SetTrigger("dead");
}

}  // namespace soul
