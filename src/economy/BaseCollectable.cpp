#include "economy/BaseCollectable.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/Collision2D.h"
#include "presentation/AudioManager.h"
#include "presentation/ParticleHelper.h"
#include "run/GameChanger.h"
#include "run/PoolManager.h"
#include "state/StatsHolder.h"

namespace soul {

using namespace platform;

namespace {
constexpr const char* kSparklePool = "sparkle";
constexpr float kSparkleSize = 0.6f;
/// World units a drop beside a wall keeps between itself and the wall once it lies still.
constexpr float kWallClearance = 0.1f;
}  // namespace

void BaseCollectable::OnEnable() {
    pushForce = static_cast<float>(Random::RangeInt(1, 49));
    if (myRB) myRB->SetVelocity(vec2(transform().up()) * pushForce);
    GameChanger* arena = GameChanger::instance.get();
    ship = arena ? arena->player.get() : nullptr;
    if (magnet) {
        if (magnetRadius_ <= 0.0f) magnetRadius_ = magnet->radius();
        if (const StatsHolder* stats = StatsHolder::instance.get())
            magnetRadius_ = stats->GetUpgradeStat("magnet", 1);
        FitMagnet();
    }
    if (mySR) mySR->SetEnabled(true);
    StartRoutine(deathCount());
    AdditionalStartFunctions();
    // The kind's set-up may have resized the pickup.
    FitMagnet();
    StopShortOfTheWalls();
}

void BaseCollectable::StopShortOfTheWalls() {
    const GameChanger* arena = GameChanger::instance.get();
    const auto* hull = gameObject().GetComponent<CircleCollider2D>();
    if (!arena || !myRB || !hull || myRB->drag() <= 0.0f) return;
    const Transform* left = arena->leftWall.get();
    const Transform* right = arena->rightWall.get();
    const Transform* top = arena->topWall.get();
    const Transform* bot = arena->botWall.get();
    if (!left || !right || !top || !bot) return;
    const vec2 at(transform().position());
    const vec2 lo(left->position().x, bot->position().y);
    const vec2 hi(right->position().x, top->position().y);
    // One that starts outside is lost on the wall as it comes in, as the rules have it.
    if (at.x <= lo.x || at.x >= hi.x || at.y <= lo.y || at.y >= hi.y) return;
    const vec2 dir(transform().up());
    float room = 1e9f;
    for (int axis = 0; axis < 2; ++axis) {
        if (dir[axis] > 1e-6f) room = std::min(room, (hi[axis] - at[axis]) / dir[axis]);
        if (dir[axis] < -1e-6f) room = std::min(room, (lo[axis] - at[axis]) / dir[axis]);
    }
    const vec3 s = transform().lossyScale();
    // Clear of the collision skin too, which touches a little before the shapes do.
    const float reach = hull->radius() * std::max(std::fabs(s.x), std::fabs(s.y)) + kWallClearance;
    // A body with linear drag c launched at v coasts v / c before it lies still.
    const float fastest = std::max(0.0f, room - reach) * myRB->drag();
    if (pushForce <= fastest) return;
    pushForce = fastest;
    myRB->SetVelocity(dir * pushForce);
}

// Converts the wanted world radius into the collider's local one. A radius of 3 at a world scale
// of 0.5 is stored as 6, and magnetRadius() multiplies it back to 3. A zero scale leaves the
// collider as it was, avoiding a division by zero.
void BaseCollectable::FitMagnet() {
    if (!magnet) return;
    const vec3 s = magnet->transform().lossyScale();
    const float scale = std::max(std::fabs(s.x), std::fabs(s.y));
    if (scale > 0.0f) magnet->SetRadius(magnetRadius_ / scale);
}

float BaseCollectable::magnetRadius() const {
    if (!magnet) return 0.0f;
    const vec3 s = magnet->transform().lossyScale();
    return magnet->radius() * std::max(std::fabs(s.x), std::fabs(s.y));
}

Routine BaseCollectable::deathCount() {
    co_await WaitForSeconds(lifeTime);
    // Ten blinks of 0.2 s add 2 s, so with the default lifeTime an untouched pickup lasts 10 s.
    for (int i = 0; i < kBlinks; ++i) {
        if (mySR) mySR->SetEnabled(false);
        co_await WaitForSeconds(kBlinkHalf);
        if (mySR) mySR->SetEnabled(true);
        co_await WaitForSeconds(kBlinkHalf);
    }
    Disable();
}

void BaseCollectable::Disable() {
    // Ends the countdown before the object is pooled, so it cannot run on into the next
    // activation.
    StopAllRoutines();
    gameObject().SetActive(false);
}

void BaseCollectable::OnTriggerStay2D(Collider2D& /*other*/) {
    // Undoes a blink that has just hidden the sprite, so the pickup is visible while it is being
    // pulled.
    if (mySR) mySR->SetEnabled(true);
    const GameObject* target = ship.get();
    if (!target) return;
    const vec2 toShip = vec2(target->transform().position() - transform().position());
    // On top of the ship there is no direction to turn to, so the step is skipped.
    if (glm::dot(toShip, toShip) < 1e-12f) return;
    transform().SetEulerZ(DirectionAngle(toShip));
    transform().Translate(transform().right() * (kPullSpeed * Time::fixedDeltaTime));
}

void BaseCollectable::OnCollisionEnter2D(const Collision2D& collision) {
    // Taken or lost already by an earlier contact of the same step.
    if (!gameObject().activeSelf() || !collision.gameObject) return;
    if (collision.gameObject->CompareTag("PLAYER")) {
        OnPlayerContact();
        Sparkle();
        Disable();
    } else if (collision.gameObject->CompareTag("WALL")) {
        OnWallContact();
        Disable();
    }
}

void BaseCollectable::PlaySound(const char* name) {
    if (AudioManager* audio = AudioManager::instance.get()) audio->Play(name);
}

void BaseCollectable::Sparkle() const {
    PoolManager* pools = PoolManager::instance.get();
    if (!pools || !pools->effectPools.contains(kSparklePool)) return;
    GameObject* fx =
        pools->effectPools[kSparklePool].GetObject(transform().position(), transform().rotation());
    if (!fx) return;
    if (auto* helper = fx->GetComponent<ParticleHelper>()) {
        helper->SetColor(mySR ? mySR->color : vec4(1.0f));
        helper->SetSize(vec3(kSparkleSize));
    }
}

}  // namespace soul
