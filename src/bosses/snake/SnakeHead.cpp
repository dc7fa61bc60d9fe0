/*
 * Runs the fight from two drivers that Start sets going: a repeating damage tick and the attack
 * chooser. Every physics step StateStep moves the head by attackID, then TailStep pulls the
 * segments after it. Hits on the head and on segments only gather in damageBuildUp; DealDamage
 * takes them from health and, past a threshold, raises phase and starts its routine. Those
 * routines and the attacks change the same attackID and miscCounter that the physics step works
 * from.
 */
#include "bosses/snake/SnakeHead.h"

#include <algorithm>

#include "bosses/snake/snakeTail.h"
#include "presentation/CamController.h"
#include "presentation/CamShake.h"
#include "presentation/MusicManager.h"
#include "run/DeathManager.h"
#include "run/GameChanger.h"
#include "run/PoolManager.h"
#include "run/TimeManager.h"
#include "ship/ShipMain.h"

namespace soul {

using namespace platform;

namespace {

constexpr float kHitParticleSize = 0.3f;
constexpr float kWeaveRate = 100.0f;  // degrees per second
constexpr float kWeaveLimit = 60.0f;
constexpr float kGripStraighten = 5.0f;
constexpr float kStillStraighten = 1.0f;
constexpr float kCameraSize = 10.0f;

}  // namespace

void SnakeHead::Start() {
    if (CamController* cam = CamController::instance.get()) cam->defaultCamSize = kCameraSize;
    if (GameChanger* arena = GameChanger::instance.get()) {
        arena->SetCamSize(kCameraSize, 1.0f);
        arena->overrideMusicSwitcher = true;
    }
    if (MusicManager* music = MusicManager::instance.get()) music->metalTrackFade = 1.0f;
    SetTrackVolumes(1.0f, 0.0f, 0.0f, 0.2f);
    if (CamController* cam = CamController::instance.get()) cam->target = &gameObject();

    const vec3 at = transform().position();
    const quat facing = transform().rotation();
    // A tail of one segment has no scale steps to take.
    const float scaleStep = number_of_segments > 0 ? 0.24f / number_of_segments : 0.0f;
    // Runs number_of_segments + 1 times; with 12 the step is 0.02, so scales fall from 0.25 at
    // segment 0 to 0.01 at segment 12.
    for (int i = 0; i <= number_of_segments; ++i) {
        GameObject& obj = Instantiate(snake_tail_template, at, facing);
        obj.transform().SetLocalScale(vec3(tail_scale, tail_scale, 0.0f));
        tail_scale -= scaleStep;
        auto& segment = obj.GetRequiredComponent<snakeTail>();
        snake_tail.emplace_back(&obj);
        snake_tail_scripts.emplace_back(&segment);
        segment.head = this;
        // Each segment hangs on the one made just before it. snake_tail_scripts must stay in
        // head-to-tip order with no entry removed, as the phase routines also index it by segment
        // number.
        segment.myReturnPos = i == 0
                                  ? childReturnPos
                                  : snake_tail_scripts[static_cast<size_t>(i) - 1]->childReturnPos;
    }
    // The loop must have run at least once, since back() on an empty list is undefined;
    // number_of_segments must not be negative.
    endOfTail = snake_tail_scripts.back();

    InvokeRepeating("DealDamage", kTickSeconds, kTickSeconds);
    StartRoutine(SwapAttacks());
}

void SnakeHead::FixedUpdate() {
    if (DeathManager* dm = DeathManager::instance.get(); dm && dm->blackedOut) {
        Remove();
        return;
    }
    if (!alive) return;
    StateStep();
    // From the head outward, so that each segment reads its anchor after its predecessor has been
    // moved in this same step; in reverse order the chain would lag.
    for (const Ref<snakeTail>& segment : snake_tail_scripts) {
        if (segment) TailStep(*segment);
    }
}

void SnakeHead::TailStep(snakeTail& segment) {
    if (!segment.myReturnPos) return;
    const Transform& anchor = *segment.myReturnPos;
    Transform& t = segment.transform();
    // The position jumps straight to the anchor, so the chain never stretches; just the heading
    // lags. At straightenSpeed 5 and a 0.02 s step it turns a tenth of the way.
    t.SetPosition(anchor.position());
    t.SetRotation(Slerp(t.rotation(), anchor.rotation(), straightenSpeed * Time::deltaTime));
}

void SnakeHead::StateStep() {
    if (ShipMain* ship = ShipMain::instance.get()) SetTarget(ship->transform().position(), 0.0f);
    LookAtTarget(angleToTarget);
    // A grip overrides attackID. An attack chosen meanwhile keeps its miscCounter at 0 and starts
    // from its beginning once the grip ends.
    if (grip != 0.0f) {
        straightenSpeed = kGripStraighten;
        // At its cruising turn rate the head would circle a ship that pulled loose instead
        // of following it: never biting again, never falling out of range, and coiling its
        // tail shut around the ship. So it faces the ship at once.
        SnapToPlayer();
        gripping();
        return;
    }
    if (attackID == "still") {
        straightenSpeed = kStillStraighten;
    } else if (attackID == "follow") {
        straightenSpeed = fSpeed;
        Weave();
        if (ShipMain* ship = ShipMain::instance.get())
            SetTarget(ship->transform().position(), offset);
        RotateToTarget();
        SetVelocity(fSpeed);
    } else if (attackID == "charge") {
        Charge();
    } else if (attackID == "yakAttack") {
        YakAttack();
    } else if (attackID == "bigYak") {
        BigYak();
    } else if (attackID == "tailSpin") {
        TailSpin();
    }
}

// The offset swings between the limits, overshooting by at most one step before it turns: 120
// degrees one way at 100 per second, so about 1.2 s a sweep.
void SnakeHead::Weave() {
    const float step = kWeaveRate * Time::deltaTime;
    if (offsetUp) {
        offset += step;
        if (offset > kWeaveLimit) offsetUp = false;
    } else {
        offset -= step;
        if (offset < -kWeaveLimit) offsetUp = true;
    }
}

void SnakeHead::InflictDamage(float damage, float /*force*/, float timeStop, vec2 /*bullet*/) {
    // A freeze of no length would still stall a frame for every bullet of a stream.
    if (timeStop > 0.0f && TimeManager::instance) TimeManager::instance->StartFreezeFrame(timeStop);
    Shake(0.2f, 0.2f);
    SpawnParticles(transform(), HitColour(), kHitParticleSize);
    damageBuildUp += damage;
}

vec4 SnakeHead::HitColour() const {
    return phase == 1 ? phaseOneColour : phaseTwoColour;
}

void SnakeHead::ShipHit() {
    if (attackID == "follow") {
        if (ShipMain* ship = ShipMain::instance.get()) ship->setGrip(gameObject());
        touching = true;
        grip = gripStrength;
        return;
    }
    // The head and both fangs touch the ship at once: that is one bite, not three.
    if (lastStunFrame_ == Time::frameCount) return;
    lastStunFrame_ = Time::frameCount;
    BaseEnemy::Stun(1.0f, 50.0f, 2.0f);
}

void SnakeHead::DealDamage() {
    if (invinsible) return;
    // What exceeds the cap is dropped, not carried over: a build-up of 10 costs 2.5 health and is
    // then cleared, so the snake loses at most 5 health a second.
    health -= std::clamp(damageBuildUp, 0.0f, kMaxTickDamage);
    damageBuildUp = 0.0f;
    // As a share of the whole, so a health of exactly 60 % of any maximum is not below it.
    const float share = health / maxHealth;
    // At most one phase per tick, and none can be skipped, as each branch asks for the phase
    // before it. Even a health of 0 in phase 1 goes through red and skeleton before death.
    if (share < 0.6f && phase == 1) {
        phase = 2;
        StartRoutine(TurnRed());
        fSpeed = 13.0f;
        boostSpeed = 100.0f;
    } else if (share < 0.2f && phase == 2) {
        phase = 3;
        StartRoutine(SkinnedAnimation());
        fSpeed = 18.0f;
        boostSpeed = 140.0f;
    } else if (health <= 0.0f && phase == 3 && myRend && myRend->isVisible()) {
        // Reached only while the head is visible; otherwise the snake stays in phase 3 and later
        // ticks try again.
        phase = 4;
        StartRoutine(DeathAnimation());
    }
}

void SnakeHead::Remove() {
    for (const Ref<GameObject>& segment : snake_tail) {
        if (segment) platform::Destroy(*segment);
    }
    platform::Destroy(gameObject());
}

void SnakeHead::Death() {
    platform::Destroy(gameObject());
}

void SnakeHead::ToFollow() {
    miscCounter = 0.0f;
    attackID = "follow";
}

void SnakeHead::PlayClip(const std::shared_ptr<const AudioClip>& clip, float volume, float pitch) {
    if (clip) PlayAudioClip(excitePlayer.get(), clip, volume, pitch);
}

void SnakeHead::Shake(float duration, float magnitude) const {
    if (GameChanger::instance && GameChanger::instance->camShaker)
        GameChanger::instance->camShaker->StartShake(duration, magnitude);
}

void SnakeHead::SetTrackVolumes(float bass, float melody, float metal, float choir) const {
    if (MusicManager* music = MusicManager::instance.get())
        music->SetTrackVolumes(bass, melody, metal, choir);
}

void SnakeHead::SpawnHealth() {
    if (!PoolManager::instance) return;
    PoolManager::instance->pools["health"].GetObject(
        transform().position(), QuatZ(static_cast<float>(Random::RangeInt(0, 359))));
}

void SnakeHead::Messages(MessageTable& t) {
    BaseEnemy::Messages(t);
    t.on("LilSpit", &SnakeHead::LilSpit);
    t.on("Death", &SnakeHead::Death);
    // Start's InvokeRepeating asks for the tick by this name, so the two strings must match.
    t.on("DealDamage", &SnakeHead::DealDamage);
}

}  // namespace soul
