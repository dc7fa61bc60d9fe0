#include "enemies/Launcher.h"

#include "presentation/CamShake.h"
#include "run/GameChanger.h"
#include "run/PoolManager.h"
#include "ship/Grenade.h"

namespace soul {

using namespace platform;

void Launcher::AdditionalStartFunctions() {
    // A pooled launcher comes back from its death marked dead.
    myState = state::idle;
}

void Launcher::IdleMove() {
    if (shm && shm->health < 0.0f) OnDeath();
    SetTarget(shipPosition(), 0.0f);
    RotateToTarget();
    if (myState != state::idle) return;
    SetVelocity(kWalk);
    punchCounter_ += Time::deltaTime;
    throwCounter_ += Time::deltaTime;
    beamCounter_ += Time::deltaTime;
    if (beamCounter_ > kBeamEvery) {
        beamCounter_ = 0.0f;
        myState = state::beaming;
        if (myAnim) myAnim->SetTrigger("beam");
    } else if (distanceFromPlayer < kReach && punchCounter_ > kPunchEvery) {
        punchCounter_ = 0.0f;
        myState = state::swiping;
        if (myAnim) myAnim->SetTrigger("swipeRight");
    } else if (distanceFromPlayer > kReach && throwCounter_ > kThrowEvery) {
        throwCounter_ = 0.0f;
        myState = state::throwing;
        if (myAnim) myAnim->SetTrigger("throw");
    }
}

void Launcher::InflictDamage(float, float, float, vec2) {}

void Launcher::OnDeath() {
    myState = state::dead;
    if (myAnim) myAnim->SetTrigger("death");
}

void Launcher::EnemyHit(GameObject& hit) {
    if (TypeOf(hit) != "impaler") BumpEnemy(hit, kBumpDamage, kBumpForce, 0.0f);
}

void Launcher::Throw() {
    StartRoutine(Volley());
}

Routine Launcher::Volley() {
    for (float turn : {-kVolleySpread, 0.0f, kVolleySpread}) {
        if (!PoolManager::instance) break;
        const Transform& at = throwPoint ? *throwPoint : transform();
        GameObject* g = PoolManager::instance->pools["enemy-grenade"].GetObject(
            at.position(), QuatZ(transform().eulerZ() + turn));
        if (Grenade* grenade = g ? g->GetComponent<Grenade>() : nullptr) {
            grenade->speed = kGrenadeSpeed;
            if (grenade->myRB)
                grenade->myRB->SetVelocity(vec2(g->transform().up()) * kGrenadeSpeed);
        }
        if (turn < kVolleySpread) co_await WaitForSecondsRealtime(0.01f);
    }
}

void Launcher::BeamShake() {
    if (GameChanger::instance && GameChanger::instance->camShaker)
        GameChanger::instance->camShaker->StartShake(5.0f, 0.2f);
}

void Launcher::Delete() {
    if (deathParticles) Instantiate(deathParticles, transform().position(), transform().rotation());
    gameObject().SetActive(false);
}

void Launcher::SetStateNumber(float s) {
    const int n = static_cast<int>(s);
    if (n >= 0 && n <= static_cast<int>(state::dead)) myState = static_cast<state>(n);
}

void Launcher::Messages(MessageTable& t) {
    StunEnemy::Messages(t);
    t.on("SetState", &Launcher::SetStateNumber);
    t.on("Throw", &Launcher::Throw);
    t.on("BeamShake", &Launcher::BeamShake);
    t.on("Delete", &Launcher::Delete);
}

}  // namespace soul
