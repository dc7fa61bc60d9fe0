/*
 * A random scale fixes the creeper's health and danger at each switch-on. After that,
 * GripEnemyMove picks one of three speeds from the ship's danger flag and the angle between the
 * ship's facing and the creeper.
 */
#include "enemies/CreeperEnemy.h"

#include <algorithm>
#include <cmath>

#include "ship/ShipMain.h"

namespace soul {

using platform::Random;
using platform::vec2;

void CreeperEnemy::AdditionalStartFunctions() {
    const float s = sizeScaler.Evaluate(Random::Range(0.0f, 1.0f));
    transform().SetLocalScale(platform::vec3(s, s, transform().localScale().z));
    dangerFactor = 10.0f * s;
    // A scale of 0.5 gives 0.5 x 0.5 x 200 = 50 health and a danger of 5.
    maxHealth = health = static_cast<float>(platform::RoundHalfEven(s * s * 200.0f));
}

void CreeperEnemy::GripEnemyMove() {
    SetTarget(shipPosition(), 0.0f);
    RotateToTarget();
    CheckExcitement();
    const ShipMain* ship = ShipMain::instance.get();
    // Stays at 180, which counts as unseen, when there is no ship or a zero length would make the
    // division below invalid.
    float a = 180.0f;
    if (ship) {
        const vec2 facing(ship->transform().up());
        const vec2 toMe = vec2(transform().position() - ship->transform().position());
        const float lengths = glm::length(facing) * glm::length(toMe);
        if (lengths > 0.0f) {
            // Rounding can push the cosine just past 1, where acos returns NaN.
            const float c = std::clamp(glm::dot(facing, toMe) / lengths, -1.0f, 1.0f);
            a = std::acos(c) * 57.29578f;
        }
    }
    float speed = 2.5f;
    // Danger is tested first, so it gives 10 even to a creeper in view that would otherwise rush
    // at 13.
    if (ship && ship->inDanger) {
        if (myAnim) myAnim->SetBool("charging", true);
        speed = 10.0f;
    } else if (a < kSeenAngle) {
        if (!charging) {
            charging = true;
            SetEyes("excited", true);
            if (myAnim) myAnim->SetBool("charging", true);
        }
        speed = 13.0f;
    } else if (charging) {
        charging = false;
        SetEyes("excited", false);
        if (myAnim) myAnim->SetBool("charging", false);
    }
    SetVelocity(speed);
}

void CreeperEnemy::PlayerIsDead() {
    runFromPlayer();
    SetVelocity(10.0f);
}

void CreeperEnemy::Step() {
    PlayAudioClip(runPlayer.get(), runSound, 0.1f, Random::Range(1.5f, 2.0f));
}

void CreeperEnemy::Messages(platform::MessageTable& t) {
    BaseEnemy::Messages(t);
    t.on("Step", &CreeperEnemy::Step);
}

}  // namespace soul
