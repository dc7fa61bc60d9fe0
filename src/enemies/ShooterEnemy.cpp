/*
 * Runs a walk-and-fire cycle: IdleMove steps the current state, first walking to a random point,
 * then aiming at the ship. Arrival fires the "shoot" trigger, whose animation calls SpawnBullets
 * through the message table; that clears shooting, so the aim freezes once the volley is out. The
 * timer in ShootStep, not the volley, ends the state after 3 game seconds and picks the next
 * point.
 */
#include "enemies/ShooterEnemy.h"

#include "run/GameChanger.h"
#include "run/PoolManager.h"

namespace soul {

using platform::Random;
using platform::vec2;

void ShooterEnemy::Start() {
    myState = enemyState::moving;
    PickDestination();
}

void ShooterEnemy::PickDestination() {
    const GameChanger* gc = GameChanger::instance.get();
    // Without an arena or one of its walls, its own position becomes the destination, which
    // MoveStep then takes as reached.
    if (!gc || !gc->leftWall || !gc->rightWall || !gc->topWall || !gc->botWall) {
        destination = vec2(transform().position());
        return;
    }
    // Keeps 3 units clear of the walls: with walls at -20 and 20, x falls between -17 and 17.
    destination.x =
        Random::Range(gc->leftWall->position().x + 3.0f, gc->rightWall->position().x - 3.0f);
    destination.y =
        Random::Range(gc->botWall->position().y + 3.0f, gc->topWall->position().y - 3.0f);
}

void ShooterEnemy::IdleMove() {
    if (myState == enemyState::moving) MoveStep();
    // Not an else: on the frame it arrives, aiming and the timer start at once.
    if (myState == enemyState::shooting) ShootStep();
}

void ShooterEnemy::MoveStep() {
    turnRate = 10.0f;
    SetTarget(platform::vec3(destination, 0.0f), 0.0f);
    RotateToTarget();
    SetVelocity(8.0f);
    if (glm::length(destination - vec2(transform().position())) < 1.0f) {
        shooting = true;
        if (myAnim) myAnim->SetTrigger("shoot");
        myState = enemyState::shooting;
    }
}

void ShooterEnemy::ShootStep() {
    if (shooting) {
        turnRate = 10.0f;
        SetTarget(shipPosition(), 0.0f);
        RotateToTarget();
    }
    shootTimer += platform::Time::deltaTime;
    if (shootTimer > 3.0f) {
        PickDestination();
        shootTimer = 0.0f;
        myState = enemyState::moving;
    }
}

void ShooterEnemy::SpawnBullets() {
    shooting = false;
    PlayAudioClip(excitePlayer.get(), gunNoise, 0.5f, Random::Range(0.8f, 1.2f));
    SetVelocity(-15.0f);
    if (!PoolManager::instance) return;
    const platform::vec4 colour = myRend ? myRend->color : platform::vec4(1.0f);
    for (const auto& gun : {rightGun, leftGun}) {
        // An unset muzzle falls back to the body's position; both shots take the body's rotation,
        // so they leave parallel.
        const platform::Transform& muzzle = gun ? *gun : transform();
        PoolManager::instance->GetProjectile(muzzle.position(), transform().rotation(), kShotSpeed,
                                             kShotRange, kShotDamage, kShotStun, colour);
    }
}

void ShooterEnemy::PlayerIsDead() {
    runFromPlayer();
    SetVelocity(2.0f);
}

void ShooterEnemy::ShipHit() {
    Stun(0.4f, 5.0f, 30.0f);
}

void ShooterEnemy::WallHit() {
    myState = enemyState::moving;
    PickDestination();
}

void ShooterEnemy::EnemyHit(platform::GameObject& hit) {
    if (TypeOf(hit) != "shooter") return;
    myState = enemyState::moving;
    PickDestination();
    BumpEnemy(hit, kBumpDamage, kBumpForce, 0.0f);
}

void ShooterEnemy::Messages(platform::MessageTable& t) {
    BaseEnemy::Messages(t);
    t.on("SpawnBullets", &ShooterEnemy::SpawnBullets);
}

}  // namespace soul
