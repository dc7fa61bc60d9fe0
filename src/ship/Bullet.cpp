/*
 * OnEnable starts each flight afresh: it copies the active weapon's stats, and SetUp turns them
 * into scale, damage, piercing and velocity; SetStats can replace them afterwards. Update keeps
 * the bullet moving and counts its flight time, while trigger contacts either use up piercing or
 * start the burst. A burst with an animator lasts until the DestroyBullet message switches the
 * object off.
 */
#include "ship/Bullet.h"

#include "platform/core/Prefab.h"
#include "ship/DamagePipeline.h"

namespace soul {

using namespace platform;

void Bullet::OnEnable() {
    dead = false;
    fallOffCounter = 0.0f;
    if (myAnim) DamagePipeline::Rewind(myAnim->gameObject());
    // Without active weapon stats, the copy from the bullet's last use stays in force.
    if (const StatsHolder::weaponStats* active = DamagePipeline::ActiveWeaponStats()) {
        myStats = *active;
    }
    SetUp();
}

void Bullet::SetUp() {
    transform().SetLocalScale(myStats.defaultSize);
    myDamage = myStats.damage;
    myPiercing = myStats.piercing;
    contact = nullptr;
    Fly();
}

void Bullet::SetStats(const StatsHolder::weaponStats& stats) {
    myStats = stats;
    SetUp();
}

void Bullet::Fly() {
    if (rbe) rbe->SetVelocity(vec2(transform().up()) * myStats.shotSpeed);
}

void Bullet::Update() {
    if (!dead) {
        Fly();
        fallOffCounter += Time::deltaTime;
    }
    // A range of 0 flies until it hits something.
    if (fallOffCounter > myStats.range && myStats.range != 0.0f) {
        fallOffCounter = 0.0f;
        StartExplosion();
    }
}

void Bullet::StartExplosion() {
    // Already bursting: the burst it plays is the one it keeps.
    if (dead) return;
    // From here on Update no longer calls Fly, which would otherwise undo the zero velocity set
    // below.
    dead = true;
    transform().SetLocalScale(myStats.explosionSize);
    if (rbe) rbe->SetVelocity(vec2(0.0f));
    if (!myAnim) {
        DestroyBullet();
        return;
    }
    myAnim->SetTrigger("explode");
}

void Bullet::DestroyBullet() {
    gameObject().SetActive(false);
}

void Bullet::OnTriggerEnter2D(Collider2D& other) {
    // Only solid colliders stop or take a bullet.
    if (other.isTrigger()) return;
    GameObject& hit = other.gameObject();
    if (hit.CompareTag("WALL")) StartExplosion();
    if (hit.CompareTag("SHEILD")) {
        DamagePipeline::Play("blockShot");
        if (sheildHit) {
            Instantiate(*sheildHit, transform().position(), QuatZ(-AngleZ(transform().rotation())));
        }
        StartExplosion();
    }
    if (!hit.CompareTag("ENEMY")) return;
    const float d = DamagePipeline::Outgoing(myDamage);
    // Entering the same enemy twice in a row costs one hit, but hitting A, B and then A again
    // costs three. With a piercing of 2, the first enemy leaves 1 and the second leaves 0, which
    // ends the bullet.
    if (contact.get() != &hit) {
        DamagePipeline::Play("lilBlast");
        contact = &hit;
        const vec2 at(transform().position());
        DamagePipeline::Hit(hit, d, myStats.knockback, myStats.timeStop,
                            DamagePipeline::ShipPosition(at));
        myPiercing -= 1.0f;
    }
    // Spent: gone at once, without its burst.
    if (myPiercing <= 0.0f) DestroyBullet();
}

void Bullet::Messages(MessageTable& t) {
    t.on("DestroyBullet", &Bullet::DestroyBullet);
}

}  // namespace soul
