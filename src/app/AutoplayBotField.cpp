#include <algorithm>
#include <cmath>

#include "app/AutoplayBot.h"
#include "bosses/engine/TheEngine.h"
#include "bosses/snake/SnakeHead.h"
#include "economy/BaseCollectable.h"
#include "economy/HealthDrop.h"
#include "enemies/BaseEnemy.h"
#include "enemies/ChargerEnemy.h"
#include "enemies/ChaserEnemy.h"
#include "enemies/ShooterEnemy.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/ui/EventSystem.h"
#include "run/EnemyManager.h"
#include "run/GameChanger.h"
#include "run/GenericPool.h"
#include "run/PoolManager.h"
#include "ship/BaseWeapon.h"
#include "ship/Projectile.h"
#include "ship/ShipMain.h"
#include "ship/ShipShotgun.h"
#include "ship/ShipStandardGun.h"
#include "ship/ShipWarpGun.h"

namespace soul {
namespace {

using namespace platform;

constexpr int kFinger = 1;
constexpr float kShipRadius = 0.42f;
/// The ship coasts to a stop at this rate (its body's drag).
constexpr float kShipDrag = 1.2f;
/// How close the bot lets an enemy come, and a shot, in world units between the edges.
constexpr float kEnemyClearance = 1.0f;
constexpr float kShotClearance = 0.9f;
/// What an enemy's touch costs (a grip or a stun), and its coming within the clearance.
constexpr float kContactRisk = 3.0f;
constexpr float kNearRisk = 1.0f;
/// What a shot's hit costs (a stun), and its passing close.
constexpr float kShotRisk = 4.0f;
constexpr float kNearShotRisk = 1.5f;
/// What touching a wall costs (a stun and a throw), and coming near one.
constexpr float kWallRisk = 6.0f;
constexpr float kNearWallRisk = 0.6f;
/// Wall clearance below which the bot starts to worry.
constexpr float kWallClearance = 1.2f;
/// Game seconds between one look-ahead step and the next.
constexpr float kStep = 0.1f;
/// A tap must beat not tapping by this much: dashes are not free.
constexpr float kTapCost = 0.25f;
/// Game seconds after a tap before the next one (the dash is still carrying the ship).
constexpr float kMinTapGap = 0.12f;
constexpr int kDirections = 32;
/// A chaser rushes inside this distance.
constexpr float kChaserRush = 6.5f;
constexpr float kChaserRushSpeed = 11.0f;
/// A bullet's half width.
constexpr float kBulletRadius = 0.15f;
/// What the look-ahead weighs: a bullet that hits, pointing at something, a pickup on the
/// way (within reach), and the pull toward the middle.
constexpr float kHitValue = 4.0f;
constexpr float kAimValue = 0.3f;
constexpr float kPickupValue = 0.4f;
constexpr float kPickupReach = 1.2f;
constexpr float kHealthValue = 3.0f;
constexpr float kMiddlePull = 0.3f;
/// Escaping a grip: how much open room counts against flying straight away from the
/// grippers, and the room (world units) beyond which more makes no difference.
constexpr float kEscapeRoomWeight = 3.0f;
constexpr float kEscapeRoom = 8.0f;
/// The snake boss: its head's radius, and its segments' at scale 1.
constexpr float kSnakeHeadRadius = 0.75f;
constexpr float kSnakeSegmentRadius = 3.4f;
/// Its charge: game seconds of wind-up (backing off and turning to the ship) before it flies.
constexpr float kSnakeWindUp = 2.0f;
constexpr float kSnakeHeadHarm = 4.0f;
/// The machine boss: its hull's reach, its core's radius and its fists' blow.
constexpr float kEngineHullRadius = 2.0f;
constexpr float kEngineCoreRadius = 0.6f;
constexpr float kEngineHarm = 4.0f;
/// Game seconds a grip may hold before the bot tries other ways out.
constexpr float kStuckGrip = 1.5f;
constexpr Key kSlotKeys[] = {Key::Alpha1, Key::Alpha2, Key::Alpha3, Key::Alpha4};

vec2 Flat(vec3 v) {
    return vec2(v.x, v.y);
}

vec2 Unit(vec2 v, vec2 fallback = vec2(0.0f, 1.0f)) {
    const float len = glm::length(v);
    return len > 1e-5f ? v / len : fallback;
}

/// The ship's dash and creep for the weapon the bot fires: how fast a tap sends it off, and
/// how fast it moves along its facing by itself.
struct Drive {
    float dash = 15.0f;
    float creep = 5.0f;
};

Drive DriveOf(const BaseWeapon* weapon) {
    if (dynamic_cast<const ShipShotgun*>(weapon)) return {30.0f, 0.0f};
    if (dynamic_cast<const ShipWarpGun*>(weapon)) return {3.0f, 0.0f};
    return {};
}

/// Weapons the bot fires by tapping alone.
bool Tappable(const BaseWeapon* w) {
    return dynamic_cast<const ShipStandardGun*>(w) || dynamic_cast<const ShipShotgun*>(w) ||
           dynamic_cast<const ShipWarpGun*>(w);
}

}  // namespace

void AutoplayBot::ReadField(const ShipMain& ship) {
    Field& f = field_;
    f.ship = Flat(ship.transform().position());
    f.velocity = ship.myRB ? ship.myRB->velocity() : vec2(0.0f);
    f.facing = Unit(Flat(ship.transform().up()));
    const BaseWeapon* gun = ship.activeWeapon.get();
    f.autoFire = dynamic_cast<const ShipStandardGun*>(gun) && gun->myStats;
    f.shootsOnTap = gun && !f.autoFire && Tappable(gun) && !gun->isDry();
    f.fireEvery = f.autoFire ? std::max(gun->myStats->rateOfFire, 0.05f) : 1.0f;
    f.nextShotIn = f.autoFire ? std::max(gun->nextShot - Time::time, 0.0f) : 0.0f;
    if (gun && gun->myStats && gun->myStats->shotSpeed > 0.0f) {
        f.bulletSpeed = gun->myStats->shotSpeed;
        f.bulletLife = gun->myStats->range > 0.0f ? gun->myStats->range : 1.0f;
        f.knockback = gun->myStats->knockback;
    }
    if (const GameChanger* gc = GameChanger::instance.get()) {
        // Walls slide: the tighter of where each stands and where it is going.
        if (gc->leftWall) f.left = std::max(gc->leftWall->position().x, gc->leftWallTarg.x);
        if (gc->rightWall) f.right = std::min(gc->rightWall->position().x, gc->rightWallTarg.x);
        if (gc->botWall) f.bottom = std::max(gc->botWall->position().y, gc->botWallTarg.y);
        if (gc->topWall) f.top = std::min(gc->topWall->position().y, gc->topWallTarg.y);
    }
    f.bodies.clear();
    f.pickups.clear();
    if (const EnemyManager* em = EnemyManager::instance.get()) {
        for (const Ref<BaseEnemy>& ref : em->enemiesOnScreenScripts) {
            const BaseEnemy* e = ref.get();
            if (!e || !e->alive) continue;
            Body b;
            b.at = Flat(e->transform().position());
            b.velocity = e->rbe ? e->rbe->velocity() : vec2(0.0f);
            b.radius = 0.5f * std::max(e->transform().localScale().x, 0.3f);
            const float dist = glm::distance(b.at, f.ship);
            if (const auto* snake = dynamic_cast<const SnakeHead*>(e)) {
                // It weaves and charges its own way, and drags a tail that stuns on touch; its
                // head's blow outside the weave is the hardest in the chapter.
                b.radius = kSnakeHeadRadius;
                b.harm = kSnakeHeadHarm;
                if (snake->attackID == "charge" && snake->miscCounter < kSnakeWindUp) {
                    b.dashIn = kSnakeWindUp - snake->miscCounter;
                    b.aimedDash = snake->boostSpeed;
                }
                for (const Ref<GameObject>& tail : snake->snake_tail) {
                    const GameObject* seg = tail.get();
                    if (!seg || !seg->activeInHierarchy()) continue;
                    Body part;
                    part.at = Flat(seg->transform().position());
                    part.radius = kSnakeSegmentRadius * seg->transform().lossyScale().x;
                    part.target = true;
                    f.bodies.push_back(part);
                }
            } else if (dynamic_cast<const TheEngine*>(e)) {
                // A wide hull that punches; only the core at its front takes the shots.
                b.radius = kEngineHullRadius;
                b.harm = kEngineHarm;
                b.chase = glm::length(b.velocity);
                if (const Transform* core = e->transform().Find("CoreHit")) {
                    Body part;
                    part.at = Flat(core->position());
                    part.velocity = b.velocity;
                    part.radius = kEngineCoreRadius;
                    part.target = true;
                    f.bodies.push_back(part);
                }
                f.bodies.push_back(b);
                continue;
            } else if (const auto* charger = dynamic_cast<const ChargerEnemy*>(e)) {
                b.dashIn = std::max(charger->chargeTime - charger->chargeCounter, 0.0f);
                b.velocity = Unit(Flat(e->transform().up())) * ChargerEnemy::kDashSpeed;
            } else if (dynamic_cast<const ShooterEnemy*>(e)) {
                b.chase = 0.0f;  // it walks its own way and shoots
            } else if (e->active) {
                b.chase = glm::length(b.velocity);
                if (dynamic_cast<const ChaserEnemy*>(e) && dist < kChaserRush)
                    b.chase = kChaserRushSpeed;
            }
            b.target = b.at.x > f.left && b.at.x < f.right && b.at.y > f.bottom && b.at.y < f.top;
            f.bodies.push_back(b);
        }
    }
    const PoolManager* pm = PoolManager::instance.get();
    if (!pm) return;
    // The enemies' shots: the projectile pool, and object pools of shots (the snake's spit).
    std::vector<const GenericPool*> shotPools;
    if (pm->projectilePool) shotPools.push_back(pm->projectilePool.get());
    for (const auto& [name, pool] : pm->pools.entries()) {
        const GenericPool* gp = pool.get();
        if (gp && !gp->poolList.empty() && gp->poolList.front() &&
            gp->poolList.front()->GetComponent<Projectile>())
            shotPools.push_back(gp);
    }
    for (const GenericPool* shots : shotPools) {
        for (const Ref<GameObject>& obj : shots->poolList) {
            const GameObject* o = obj.get();
            if (!o || !o->activeInHierarchy()) continue;
            const Projectile* p = o->GetComponent<Projectile>();
            if (!p) continue;
            Body b;
            b.at = Flat(o->transform().position());
            b.velocity = p->myRb ? p->myRb->velocity() : vec2(0.0f);
            b.radius = 0.3f;
            b.shot = true;
            f.bodies.push_back(b);
        }
    }
    for (const auto& [name, pool] : pm->pools.entries()) {
        const GenericPool* gp = pool.get();
        if (!gp || gp->poolList.empty() || !gp->poolList.front() ||
            !gp->poolList.front()->GetComponent<BaseCollectable>())
            continue;
        // Health is worth more the less of it the ship has left.
        const bool health = gp->poolList.front()->GetComponent<HealthDrop>() != nullptr;
        const float missing = 1.0f - ship.health() / std::max(ship.maxHealth, 1.0f);
        const float value = health ? kPickupValue + kHealthValue * missing : kPickupValue;
        for (const Ref<GameObject>& obj : gp->poolList) {
            const GameObject* o = obj.get();
            if (o && o->activeInHierarchy())
                f.pickups.push_back({Flat(o->transform().position()), value});
        }
    }
}

float AutoplayBot::AimValue(vec2 from, vec2 facing) const {
    float best = 0.0f;
    for (const Body& b : field_.bodies) {
        if (b.shot || !b.target) continue;
        const float dist = glm::distance(b.at, from);
        if (dist > field_.bulletReach() || dist < 1e-3f) continue;
        // Lead the target by the bullet's flight.
        const vec2 lead = b.at + b.velocity * (dist / field_.bulletSpeed);
        const vec2 to = Unit(lead - from);
        const float err = std::acos(std::clamp(glm::dot(to, facing), -1.0f, 1.0f));
        const float tolerance = std::atan2(b.radius + 0.1f, dist);
        const float hit = std::exp(-0.5f * (err / tolerance) * (err / tolerance));
        // Nearer enemies matter more: they are the ones about to grip.
        best = std::max(best, hit * (1.0f + std::max(0.0f, 1.0f - dist / 8.0f)));
    }
    return best;
}

float AutoplayBot::Cost(vec2 dir, float dashSpeed, float creep) const {
    const Field& f = field_;
    const bool tap = dir != vec2(0.0f);
    const vec2 facing = tap ? dir : f.facing;
    const vec2 v0 = tap ? dir * dashSpeed : f.velocity;
    const int steps = static_cast<int>(kHorizon / kStep);
    struct Mover {
        vec2 at;
        vec2 velocity;
        float chase;
        float knockedUntil;
    };
    std::vector<Mover> movers;
    movers.reserve(f.bodies.size());
    for (const Body& b : f.bodies) movers.push_back({b.at, b.velocity, b.chase, -1.0f});
    std::vector<float> worst(f.bodies.size(), 0.0f);
    struct Shot {
        vec2 from;
        float at;
        bool spent;
    };
    Shot shots[8];
    int shotCount = 0;
    float nextShot = f.autoFire ? f.nextShotIn : (tap && f.shootsOnTap ? 0.0f : kHorizon * 2);
    float cost = tap ? kTapCost : 0.0f;
    float hits = 0.0f;
    vec2 q = f.ship;
    vec2 prevQ = q;
    bool picked[4] = {false, false, false, false};
    for (int s = 1; s <= steps; ++s) {
        const float t = s * kStep;
        prevQ = q;
        q = f.ship + v0 * ((1.0f - std::exp(-kShipDrag * t)) / kShipDrag) + facing * (creep * t);
        // Sooner is surer, and more urgent.
        const float weight = 1.3f - 0.6f * t / kHorizon;
        const float wall =
            std::min({q.x - f.left, f.right - q.x, q.y - f.bottom, f.top - q.y}) - kShipRadius;
        if (wall < 0.0f) {
            cost += kWallRisk * weight;  // a stun and a bounce; what follows is anyone's guess
            break;
        }
        if (wall < kWallClearance) {
            const float x = (kWallClearance - wall) / kWallClearance;
            cost += kNearWallRisk * x * x * weight;
        }
        // The gun fires along the facing by itself.
        while (nextShot <= t && shotCount < 8) {
            const float k = (nextShot - (t - kStep)) / kStep;
            shots[shotCount++] = {prevQ + (q - prevQ) * std::clamp(k, 0.0f, 1.0f), nextShot, false};
            nextShot += f.autoFire ? f.fireEvery : kHorizon * 2;
        }
        for (size_t i = 0; i < movers.size(); ++i) {
            const Body& b = f.bodies[i];
            Mover& m = movers[i];
            const vec2 before = m.at;
            if (m.knockedUntil > t) {
                m.at += m.velocity * kStep;
            } else if (b.dashIn >= 0.0f) {
                if (t > b.dashIn) {
                    if (b.aimedDash > 0.0f && t - kStep <= b.dashIn)
                        m.velocity = Unit(q - m.at) * b.aimedDash;
                    m.at += m.velocity * kStep;
                }
            } else if (m.chase > 0.0f) {
                m.at += Unit(q - m.at) * (m.chase * kStep);
            } else {
                m.at += m.velocity * kStep;
            }
            // A bullet that reaches it knocks it away and stops it.
            if (!b.shot && b.target) {
                for (int k = 0; k < shotCount; ++k) {
                    Shot& sh = shots[k];
                    if (sh.spent || t - sh.at > f.bulletLife) continue;
                    const float lo = std::max(t - kStep - sh.at, 0.0f) * f.bulletSpeed;
                    const float hi = (t - sh.at) * f.bulletSpeed;
                    const vec2 rel = m.at - sh.from;
                    const float along = glm::dot(rel, facing);
                    const float across = std::abs(rel.x * facing.y - rel.y * facing.x);
                    if (along < lo - b.radius || along > hi + b.radius) continue;
                    if (across > b.radius + kBulletRadius) continue;
                    sh.spent = true;
                    m.velocity = facing * f.knockback;
                    m.knockedUntil = t + BaseEnemy::KnockbackWait(f.knockback);
                    hits += weight;
                }
            }
            // Along the whole step: a charge crosses more than a ship's width in one.
            const vec2 path = m.at - before;
            const float along =
                glm::dot(path, path) > 1e-6f
                    ? std::clamp(glm::dot(q - before, path) / glm::dot(path, path), 0.0f, 1.0f)
                    : 0.0f;
            const float gap = glm::distance(q, before + path * along) - kShipRadius - b.radius;
            float risk = 0.0f;
            if (b.shot) {
                if (gap < kShotClearance)
                    risk = gap < 0.0f ? kShotRisk : kNearShotRisk * (1.0f - gap / kShotClearance);
            } else if (gap < kEnemyClearance) {
                const float x = 1.0f - std::max(gap, 0.0f) / kEnemyClearance;
                risk = gap < 0.0f ? kContactRisk : kNearRisk * x * x;
            }
            worst[i] = std::max(worst[i], risk * b.harm * weight);
        }
        for (size_t k = 0; k < f.pickups.size() && k < 4; ++k) {
            if (!picked[k] && glm::distance(q, f.pickups[k].at) < kPickupReach) picked[k] = true;
        }
    }
    for (float w : worst) cost += w;
    for (size_t k = 0; k < f.pickups.size() && k < 4; ++k)
        cost -= picked[k] ? f.pickups[k].value : 0.0f;
    // Toward the middle, where the walls and the way in of the next enemies are far.
    const float halfW = std::max((f.right - f.left) * 0.5f, 1.0f);
    const float halfH = std::max((f.top - f.bottom) * 0.5f, 1.0f);
    const vec2 mid((f.left + f.right) * 0.5f, (f.bottom + f.top) * 0.5f);
    cost += kMiddlePull * glm::length((q - mid) / vec2(halfW, halfH));
    cost -= kHitValue * hits + kAimValue * AimValue(f.ship, facing);
    return cost;
}

void AutoplayBot::PlayField(ShipMain& ship) {
    if (!ship.gripped) gripSince_ = Time::time;
    if (ship.gripped || ship.inDanger) {
        Escape(ship, ship.gripped);
        return;
    }
    if (Time::frameCount - lastThink_ < kThinkFrames) return;
    lastThink_ = Time::frameCount;
    if (ChooseWeapon(ship)) return;
    ReadField(ship);
    if (Time::time - lastTapTime_ < kMinTapGap && lastTapTime_ >= 0.0f) return;
    const Drive drive = DriveOf(ship.activeWeapon.get());
    float best = Cost(vec2(0.0f), drive.dash, drive.creep);
    vec2 bestDir(0.0f);
    auto consider = [&](vec2 dir) {
        const float c = Cost(dir, drive.dash, drive.creep);
        if (c < best) {
            best = c;
            bestDir = dir;
        }
    };
    for (int i = 0; i < kDirections; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / kDirections;
        consider(vec2(std::cos(a), std::sin(a)));
    }
    // Straight at each enemy in reach, led by the bullet's flight.
    for (const Body& b : field_.bodies) {
        if (b.shot || !b.target) continue;
        const float dist = glm::distance(b.at, field_.ship);
        if (dist > field_.bulletReach()) continue;
        consider(Unit(b.at + b.velocity * (dist / field_.bulletSpeed) - field_.ship));
    }
    if (bestDir != vec2(0.0f)) TapToward(bestDir);
}

void AutoplayBot::Escape(ShipMain& ship, bool gripped) {
    ReadField(ship);
    vec2 away(0.0f);
    if (gripped) {
        // Every tap pulls harder: tap as fast as the finger goes, away from the grippers.
        if (const EnemyManager* em = EnemyManager::instance.get()) {
            for (const Ref<BaseEnemy>& ref : em->enemiesOnScreenScripts) {
                const BaseEnemy* e = ref.get();
                if (e && e->alive && e->grip != 0.0f)
                    away += Unit(field_.ship - Flat(e->transform().position()));
            }
        }
        if (away == vec2(0.0f)) {
            for (const Body& b : field_.bodies) {
                const float d = glm::distance(b.at, field_.ship);
                if (!b.shot && d < 4.0f) away += Unit(field_.ship - b.at) / std::max(d, 0.5f);
            }
        }
    } else if (Time::frameCount - lastThink_ < kThinkFrames + 1) {
        return;  // stunned: a few steering taps, not a storm
    }
    lastThink_ = Time::frameCount;
    const Field& f = field_;
    if (!gripped) {
        // Stunned: steer the throw to the cheapest way out.
        const float speed = std::max(glm::length(f.velocity), 3.0f);
        float best = 1e9f;
        vec2 bestDir = f.facing;
        for (int i = 0; i < kDirections; ++i) {
            const float a = 6.2831853f * static_cast<float>(i) / kDirections;
            const vec2 dir(std::cos(a), std::sin(a));
            const float c = Cost(dir, speed, 0.0f);
            if (c < best) {
                best = c;
                bestDir = dir;
            }
        }
        TapToward(bestDir);
        return;
    }
    // Each tap throws the ship harder, so away from the grippers only where there is room to
    // fly: a wall on the way is a stun on top of the grip.
    vec2 from = Unit(away, Unit(-f.ship, f.facing));
    // A grip that holds however hard the ship pulls: try the other ways round, a quarter turn
    // further every half second.
    const float held = Time::time - gripSince_;
    if (held > kStuckGrip) {
        const float turn = 1.5707963f * std::floor((held - kStuckGrip) / 0.5f);
        from = vec2(from.x * std::cos(turn) - from.y * std::sin(turn),
                    from.x * std::sin(turn) + from.y * std::cos(turn));
    }
    float best = -1e9f;
    vec2 bestDir = from;
    for (int i = 0; i < kDirections; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / kDirections;
        const vec2 dir(std::cos(a), std::sin(a));
        const float score = glm::dot(dir, from) +
                            kEscapeRoomWeight * std::min(Room(dir), kEscapeRoom) / kEscapeRoom;
        if (score > best) {
            best = score;
            bestDir = dir;
        }
    }
    TapToward(bestDir);
}

float AutoplayBot::Room(vec2 dir) const {
    const Field& f = field_;
    float room = 1e9f;
    if (dir.x > 1e-4f) room = std::min(room, (f.right - f.ship.x) / dir.x);
    if (dir.x < -1e-4f) room = std::min(room, (f.left - f.ship.x) / dir.x);
    if (dir.y > 1e-4f) room = std::min(room, (f.top - f.ship.y) / dir.y);
    if (dir.y < -1e-4f) room = std::min(room, (f.bottom - f.ship.y) / dir.y);
    return std::max(room - kShipRadius, 0.0f);
}

bool AutoplayBot::ChooseWeapon(ShipMain& ship) {
    const BaseWeapon* active = ship.activeWeapon.get();
    if (!active || active->myName == ShipMain::kEscape || active->myName == ShipMain::kStunned)
        return false;
    // Anything with ammunition that fires on a tap, before the standard gun; never one that
    // is empty or that wants holding, which the bot does not do.
    const BaseWeapon* want = nullptr;
    for (const Ref<BaseWeapon>& ref : ship.weaponsList) {
        const BaseWeapon* w = ref.get();
        // A weapon that has never been out fills its ammunition when it first is.
        const bool dry = w && w->isDry() && w->started();
        if (!w || w->slot < 0 || w->slot > 3 || !Tappable(w) || dry) continue;
        const bool loaded = w->myStats && w->myStats->hasAmmo;
        const bool wantLoaded = want && want->myStats && want->myStats->hasAmmo;
        if (!want || (loaded && !wantLoaded)) want = w;
    }
    if (!want || want == active) return false;
    const Key key = kSlotKeys[want->slot];
    Input::PushKey(key, true);
    Input::PushKey(key, false);
    return true;
}

void AutoplayBot::TapToward(vec2 dir) {
    const Camera* cam = Camera::main();
    if (!cam) return;
    const vec2 size(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    const int hud = LayerMask::GetMask("hud");
    const EventSystem* ui = EventSystem::current();
    // The direction is what counts; the distance only has to keep the finger on the arena
    // and off the HUD's buttons.
    for (float reach : {2.0f, 1.2f, 0.7f, 3.5f, 0.4f}) {
        const vec2 world = field_.ship + dir * reach;
        const vec2 screen = Flat(cam->WorldToScreenPoint(vec3(world, 0.0f)));
        if (screen.x < 1.0f || screen.y < 1.0f || screen.x > size.x - 1.0f ||
            screen.y > size.y - 1.0f)
            continue;
        if (Physics2D::OverlapPoint(world, hud)) continue;
        if (ui && ui->RaycastTopmost(screen)) continue;
        Tap(screen);
        lastTapTime_ = Time::time;
        return;
    }
}

}  // namespace soul
