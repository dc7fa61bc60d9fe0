/*
 * Carries the behaviour enemies share: entering, waking, taking hits, dying, dropping items and
 * steering. OnEnable resets the enemy and starts WakeUp; from then on Update calls IdleMove while
 * the enemy is both active and alive. A hit either starts a knockback, which suspends activity for
 * a while, or leads to OnDeath. Death only clears alive and plays its effects; the object is
 * switched off by DestroyEnemy, and OnDisable then takes it off the EnemyManager list. Steering
 * works in two steps, SetTarget to choose an angle and RotateToTarget to turn towards it.
 */
#include "enemies/BaseEnemy.h"

#include <algorithm>
#include <cmath>

#include "bosses/EyeScript.h"
#include "economy/PerkManager.h"
#include "economy/ScoreBar.h"
#include "platform/physics/Collision2D.h"
#include "presentation/AudioManager.h"
#include "presentation/CamShake.h"
#include "presentation/ParticleHelper.h"
#include "run/EnemyManager.h"
#include "run/GameChanger.h"
#include "run/PoolManager.h"
#include "run/TimeManager.h"
#include "ship/ShipMain.h"
#include "state/StatsHolder.h"

namespace soul {

using platform::GameObject;
using platform::quat;
using platform::Random;
using platform::vec2;
using platform::vec3;
using platform::vec4;

namespace {

constexpr float kEnterSpeed = 20.0f;
constexpr float kRadToDeg = 57.29578f;
constexpr float kHitParticleSize = 0.2f;
constexpr float kDeathParticleSize = 0.4f;

void Shake(float duration, float magnitude) {
    if (GameChanger::instance && GameChanger::instance->camShaker)
        GameChanger::instance->camShaker->StartShake(duration, magnitude);
}

/// Where the ship is, or nothing when the scene has none.
const platform::Transform* ShipTransform() {
    return ShipMain::instance ? &ShipMain::instance->transform() : nullptr;
}

}  // namespace

// Runs on each activation, so a reused enemy starts with full health. It turns before SetVelocity
// because the velocity follows the direction the enemy faces, and it stays inactive until WakeUp
// ends.
void BaseEnemy::OnEnable() {
    distanceFromPlayer = kFarFromShip;
    RotateToTarget();
    health = maxHealth;
    active = false;
    alive = true;
    ActivateEyes();
    SetVelocity(kEnterSpeed);
    if (EnemyManager::instance) EnemyManager::instance->AddEnemy(gameObject());
    AdditionalStartFunctions();
    StartRoutine(WakeUp(innactiveTime));
}

void BaseEnemy::OnDisable() {
    distanceFromPlayer = 100.0f;
    // Its routine would have cleared it; without this a pooled enemy came back unkillable.
    if (invisiblePending_ > 0) invinsible = false;
    invisiblePending_ = 0;
    if (EnemyManager::instance) EnemyManager::instance->RemoveEnemyFromList(gameObject());
}

platform::Routine BaseEnemy::WakeUp(float delay) {
    co_await platform::WaitForSeconds(delay);
    active = true;
}

void BaseEnemy::Update() {
    if (ShipMain::dead) {
        if (active) PlayerIsDead();
        return;
    }
    // Both flags are needed: a WakeUp or Knockback still waiting at the moment of death sets
    // active again afterwards.
    if (active && alive) IdleMove();
}

// The distance is held squared, so a range of 5 is compared with 25. Effects fire only when the
// state changes, and a distance exactly on the edge changes nothing.
void BaseEnemy::CheckExcitement() {
    const float r2 = excitementRange * excitementRange;
    if (distanceFromPlayer < r2 && !excited) {
        excited = true;
        SetEyes("excited", true);
        if (!excitedSounds.empty()) {
            const int i = Random::RangeInt(0, static_cast<int>(excitedSounds.size()) - 1);
            PlayAudioClip(excitePlayer.get(), excitedSounds[static_cast<size_t>(i)], 0.5f,
                          Random::Range(0.8f, 1.2f));
        }
    } else if (distanceFromPlayer > r2 && excited) {
        excited = false;
        SetEyes("excited", false);
        if (excitePlayer) excitePlayer->Stop();
    }
}

// An invincible enemy takes neither damage nor knockback. A fatal hit skips the knockback, and the
// alive check keeps further hits on a dying enemy from running OnDeath and its drops again.
void BaseEnemy::InflictDamage(float damage, float knockback, float /*timeStop*/, vec2 bullet) {
    if (invinsible) return;
    health -= damage;
    if (health <= 0.0f) {
        if (alive) OnDeath();
        return;
    }
    Shake(0.1f, 0.1f);
    SpawnParticles(transform(), myRend ? myRend->color : vec4(1.0f), kHitParticleSize);
    StartRoutine(Knockback(knockback, bullet));
}

float BaseEnemy::KnockbackWait(float force) {
    // A force of 5 waits one second; 20 would give four and is held to 2, while 0 still waits
    // 0.01.
    return std::clamp(force / 5.0f, 0.01f, 2.0f);
}

// Clearing active stops IdleMove from overriding the push. The wait is in real seconds, so slow
// motion does not lengthen it.
platform::Routine BaseEnemy::Knockback(float force, vec2 effector) {
    active = false;
    if (rbe) {
        const vec2 away = vec2(transform().position()) - effector;
        const float length = glm::length(away);
        // A hit from the enemy's own centre has no direction to push along.
        rbe->SetVelocity(length > 0.0f ? away / length * force : vec2(0.0f));
    }
    co_await platform::WaitForSecondsRealtime(KnockbackWait(force));
    active = true;
}

// Clears alive first, so a hit arriving later cannot start a second death.
void BaseEnemy::OnDeath() {
    alive = false;
    if (!deathSounds.empty()) {
        const int i = Random::RangeInt(0, static_cast<int>(deathSounds.size()) - 1);
        const float volume = Random::Range(0.6f, 0.8f);
        const float pitch = Random::Range(0.8f, 1.2f);
        PlayAudioClip(deathPlayer.get(), deathSounds[static_cast<size_t>(i)], volume, pitch);
    }
    if (!silenced && AudioManager::instance) AudioManager::instance->Play("bigBlast");
    Shake(0.4f, 0.2f);
    SetVelocity(0.0f);
    SpawnParticles(transform(), myRend ? myRend->color : vec4(1.0f), kDeathParticleSize);
    // Back to no rotation, but only after the particles, which take the enemy's facing.
    transform().SetRotation(quat(1.0f, 0.0f, 0.0f, 0.0f));
    DeactivateEyes();
    if (myAnim) myAnim->SetTrigger("dead");
    SpawnItems(transform());
    // The freeze is kept for deaths the player can see.
    if (myRend && myRend->isVisible() && TimeManager::instance)
        TimeManager::instance->StartFreezeFrame(freezeTime);
}

// Rolls for ammo and health separately, then drops a fixed number of coins.
void BaseEnemy::SpawnItems(const platform::Transform& location) {
    // A bench scene without the pools or the persistent state has nowhere to drop to.
    if (!PoolManager::instance || !StatsHolder::instance) return;
    PoolManager& pm = *PoolManager::instance;
    const StatsHolder& stats = *StatsHolder::instance;
    const vec3 at = location.position();
    const auto drop = [&](const char* pool) {
        pm.pools[pool].GetObject(at, platform::QuatZ(static_cast<float>(Random::RangeInt(0, 359))));
    };

    int draw = Random::RangeInt(1, 100);
    if (PerkManager::Check("ammo vamp")) draw = 0;
    // The draw must exceed the stat: at 80, only 81 to 100 drop, a chance of 20 in 100. The perk's
    // draw of 0 cannot exceed a stat of zero or more, so nothing drops.
    if (static_cast<float>(draw) > stats.GetUpgradeStat("ammoDrop", 1)) drop("ammo");

    draw = Random::RangeInt(1, 100);
    if (PerkManager::Check("regenerator")) draw = 0;
    if (static_cast<float>(draw) > stats.GetUpgradeStat("healthDrop", 1)) drop("health");

    // The stat loses its fraction: 2 coins with a stat of 1.7 make 3 drops.
    const int souls = coins + static_cast<int>(std::trunc(stats.GetUpgradeStat("soulDrop", 1)));
    for (int i = 0; i < souls; ++i) drop("coins");

    // Arcade play feeds the meter by toughness: a maxHealth of 4 adds 20 before perks, and holds
    // the drain for one second.
    if (stats.Arcade && ScoreBar::instance) ScoreBar::instance->AddJuice(maxHealth * 5.0f, 1.0f);
}

void BaseEnemy::OnCollisionEnter2D(const platform::Collision2D& collision) {
    if (!collision.gameObject) return;
    GameObject& other = *collision.gameObject;
    if (other.CompareTag("PLAYER")) ShipHit();
    if (other.CompareTag("WALL")) WallHit();
    if (other.CompareTag("ENEMY")) EnemyHit(other);
}

void BaseEnemy::OnCollisionExit2D(const platform::Collision2D& collision) {
    if (collision.gameObject && collision.gameObject->CompareTag("PLAYER")) touching = false;
}

// Follows the ship while it is held and stops moving on contact, so it does not push into it. The
// grip is dropped beyond gripRange, compared squared: a range of 3 means 9.
void BaseEnemy::gripping() {
    if (const platform::Transform* ship = ShipTransform()) SetTarget(ship->position(), 0.0f);
    RotateToTarget();
    SetVelocity(touching ? 0.0f : gripFollowSpeed);
    if (distanceFromPlayer > gripRange * gripRange) grip = 0.0f;
}

void BaseEnemy::SetTarget(vec3 setTo, float offset) {
    target = setTo;
    const vec3 d = setTo - transform().position();
    // The angle is measured from the x axis but the enemy faces along its up axis, hence the 90
    // degrees: a target straight to the right gives 0 and a turn of -90.
    const float a = std::atan2(d.y, d.x) * kRadToDeg;
    angleToTarget = platform::QuatZ(a - 90.0f + offset);
}

// Covers a share of the remaining angle per call: a turnRate of 5 over 0.02 seconds turns a tenth
// of it, so the turn slows as it closes in.
void BaseEnemy::RotateToTarget() {
    transform().SetRotation(platform::Slerp(transform().rotation(), angleToTarget,
                                            platform::Time::deltaTime * turnRate));
}

void BaseEnemy::LookAtTarget(quat targetAngle) {
    for (const auto& eye : myEyeScripts) {
        if (eye) eye->RotateToTarget(targetAngle);
    }
}

// Faces the stored target at once, without easing, so SetTarget must have run first. A target at
// the enemy's own position gives no direction and keeps the present facing.
void BaseEnemy::SnapToPlayer() {
    direction = vec2(target - transform().position());
    if (direction != vec2(0.0f)) transform().SetUp(direction);
}

void BaseEnemy::runFromPlayer() {
    // The offset of 180 degrees turns the enemy's back to the ship, although target still holds
    // the ship's position.
    if (const platform::Transform* ship = ShipTransform()) SetTarget(ship->position(), 180.0f);
    RotateToTarget();
}

// Uses the facing at the time of the call; turning later does not bend the velocity until it is
// set again.
void BaseEnemy::SetVelocity(float speed) {
    if (rbe) rbe->SetVelocity(vec2(transform().up()) * speed);
}

void BaseEnemy::SetEyes(const std::string& parameter, bool transistionTo) {
    for (const auto& eye : myEyeScripts) {
        if (eye) eye->SetAnim(parameter, transistionTo);
    }
}

void BaseEnemy::SetEyesColour(vec4 colour) {
    for (const auto& eye : myEyeScripts) {
        if (eye) eye->SetColour(colour);
    }
}

void BaseEnemy::ActivateEyes() {
    for (const auto& eye : myEyeScripts) {
        if (eye) eye->Activate();
    }
}

void BaseEnemy::DeactivateEyes() {
    for (const auto& eye : myEyeScripts) {
        if (eye) eye->Deactivate();
    }
}

// Each source holds one clip, so a new sound replaces the one before it on the same source.
void BaseEnemy::PlayAudioClip(platform::AudioSource* source,
                              std::shared_ptr<const platform::AudioClip> clip, float volume,
                              float pitch) {
    if (silenced || ShipMain::dead || !source) return;
    source->clip = std::move(clip);
    source->volume = volume;
    source->pitch = pitch;
    source->Play();
}

void BaseEnemy::Silence() {
    silenced = true;
    if (excitePlayer) excitePlayer->Stop();
}

// Serves hits and deaths alike, with size telling them apart. Colour and size are set on each use
// because the effect comes from a pool.
void BaseEnemy::SpawnParticles(const platform::Transform& location, vec4 colour, float size) {
    if (!PoolManager::instance) return;
    GameObject* fx = PoolManager::instance->effectPools["explosion"].GetObject(location.position(),
                                                                               location.rotation());
    if (!fx) return;
    auto& helper = fx->GetRequiredComponent<ParticleHelper>();
    helper.SetColor(colour);
    helper.SetSize(vec3(size));
}

void BaseEnemy::Stun(float stunLength, float stunDamage, float stunForce) {
    ShipMain* ship = ShipMain::instance.get();
    if (!ship) return;
    // The escape weapon is active exactly while the ship is gripped.
    if (ship->gripped) return;
    ship->Stun(vec2(transform().position()), stunLength, stunForce, stunDamage);
}

void BaseEnemy::SetInvisible(float time) {
    StartRoutine(Invisible(time));
}

platform::Routine BaseEnemy::Invisible(float time) {
    invinsible = true;
    // The count lets OnDisable recognise an invincibility whose wait was cut short.
    ++invisiblePending_;
    co_await platform::WaitForSecondsRealtime(time);
    --invisiblePending_;
    invinsible = false;
}

// Without a ship it returns the enemy's own position, so a distance computed from it is zero.
platform::vec3 BaseEnemy::shipPosition() const {
    const platform::Transform* ship = ShipTransform();
    return ship ? ship->position() : transform().position();
}

// Returns a reference, so the empty fallback is static and outlives the call.
const std::string& BaseEnemy::TypeOf(const GameObject& other) {
    static const std::string none;
    const BaseEnemy* e = other.GetComponent<BaseEnemy>();
    return e ? e->enemyType : none;
}

void BaseEnemy::BumpEnemy(GameObject& hit, float damage, float force, float timeStop) {
    if (EnemyManager::instance)
        EnemyManager::instance->HitEnemy(hit, damage, force, timeStop,
                                         vec2(transform().position()));
}

// Only deactivates the object, leaving it available for reuse; OnEnable resets it when it returns.
void BaseEnemy::DestroyEnemy() {
    gameObject().SetActive(false);
}

void BaseEnemy::Messages(platform::MessageTable& t) {
    t.on("DestroyEnemy", &BaseEnemy::DestroyEnemy);
}

}  // namespace soul
