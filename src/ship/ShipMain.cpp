#include "ship/ShipMain.h"

#include <algorithm>

#include "economy/PerkManager.h"
#include "economy/ScoreBar.h"
#include "enemies/BaseEnemy.h"
#include "platform/input/Input.h"
#include "platform/physics/Collision2D.h"
#include "presentation/AudioManager.h"
#include "presentation/CamController.h"
#include "presentation/CamShake.h"
#include "presentation/HUD_Manager.h"
#include "presentation/HealthBar.h"
#include "presentation/ShuffleHud.h"
#include "run/DeathManager.h"
#include "run/EnemyManager.h"
#include "run/GameChanger.h"
#include "run/PoolManager.h"
#include "run/TimeManager.h"
#include "ship/BaseWeapon.h"
#include "ship/ShipTimeSheild.h"
#include "ship/WeaponClasses.h"
#include "state/StatsHolder.h"

namespace soul {

using namespace platform;

namespace {

void PlaySound(const char* name) {
    if (AudioManager* audio = AudioManager::instance.get()) audio->Play(name);
}

CamController* Cam() {
    GameChanger* arena = GameChanger::instance.get();
    return arena ? arena->camCont.get() : nullptr;
}

// The arena's own shaker comes first; the global instance is the fallback, and the result may
// still be null.
CamShake* Shaker() {
    GameChanger* arena = GameChanger::instance.get();
    return arena && arena->camShaker ? arena->camShaker.get() : CamShake::instance.get();
}

bool IsSpecial(const std::string& name) {
    return name == ShipMain::kEscape || name == ShipMain::kStunned;
}

}  // namespace

void ShipMain::Awake() {
    instance = this;
}

void ShipMain::OnDestroy() {
    if (instance.get() == this) instance.reset();
}

// Weapons are gathered, sorted and switched off before the primary one is enabled, and only then
// are the HUD and the arena told.
void ShipMain::Start() {
    myAnim = GetComponent<Animator>();
    myRB = GetComponent<Rigidbody2D>();
    dead = false;

    // The special weapons are placed on the ship by the scene.
    if (weaponsList.empty()) {
        for (BaseWeapon* w : gameObject().GetComponents<BaseWeapon>()) weaponsList.emplace_back(w);
    }
    StatsHolder* sh = StatsHolder::instance.get();
    if (sh) {
        for (const StatsHolder::weaponReference& entry : sh->weaponRefs) {
            if (entry.equipped) AddWeapon(entry.type, entry.name, entry.slot);
        }
    }
    activeWeapon = prevWeapon = primaryWeapon;
    // CycleWeapons works by place in this list and takes places from 2 up as the ordinary weapons,
    // so the order matters. The sort is stable: weapons with equal slots keep the order in which
    // they were added.
    std::stable_sort(weaponsList.begin(), weaponsList.end(),
                     [](const Ref<BaseWeapon>& a, const Ref<BaseWeapon>& b) {
                         return (a ? a->slot : 0) < (b ? b->slot : 0);
                     });
    for (const Ref<BaseWeapon>& w : weaponsList) {
        if (w && w != activeWeapon) w->SetEnabled(false);
    }
    if (activeWeapon) activeWeapon->SetEnabled(true);
    if (HUD_Manager* hud = HUD_Manager::instance.get(); hud && primaryWeapon)
        hud->ChangeWeaponTo(primaryWeapon->myName);
    ShowOnShuffleHud();
    if (GameChanger* arena = GameChanger::instance.get()) {
        arena->player = &gameObject();
        arena->sm = this;
    }

    if (sh) maxHealth = health_ = sh->GetUpgradeStat("health", 1);
    DrawHealth();
}

// Adds a weapon component to the ship, disabled until SwitchWeapons or Start turns it on. The
// weapon in slot 0 becomes the primary one.
void ShipMain::AddWeapon(const std::string& type, const std::string& name, int weaponSlot) {
    BaseWeapon* w = WeaponClasses::Create(type, gameObject());
    // A weapon class that has not landed yet leaves its slot empty.
    if (!w) return;
    w->SetEnabled(false);
    w->myName = name;
    w->slot = weaponSlot;
    weaponsList.emplace_back(w);
    w->CalculateStats();
    if (weaponSlot == 0) primaryWeapon = w;
}

void ShipMain::AddWeaponScript(const std::string& weaponName) {
    StatsHolder* sh = StatsHolder::instance.get();
    if (!sh) return;
    const StatsHolder::weaponReference& entry = sh->weaponsDict[weaponName];
    AddWeapon(entry.type, entry.name, entry.slot);
}

// Rebuilds the three counters from nothing each frame, so an enemy that lets go or leaves the list
// stops counting by itself. With extraGrip 1 and two enemies gripping at 2 and 3, gripCounter
// becomes 6. Touching is counted apart from gripping.
void ShipMain::UpdateCloseness() {
    touchCounter = 0.0f;
    gripCounter = extraGrip;
    gripDamageCounter = 0.0f;
    const EnemyManager* reg = EnemyManager::instance.get();
    if (!reg) return;
    for (const Ref<BaseEnemy>& e : reg->enemiesOnScreenScripts) {
        if (!e) continue;
        if (e->grip != 0.0f) {
            gripCounter += e->grip;
            gripDamageCounter += e->gripDamage;
        }
        if (e->touching) touchCounter += 1.0f;
    }
}

void ShipMain::Update() {
    // Comes first so that the weapon's OnIdle sees this frame's counters.
    UpdateCloseness();
    const GameChanger* arena = GameChanger::instance.get();
    if (!(arena && arena->paused) && !dead && activeWeapon) activeWeapon->OnIdle();
    const StatsHolder* sh = StatsHolder::instance.get();
    if (sh && sh->betaBuild && Input::GetKeyDown(Key::I)) invinsible = !invinsible;
    IdlePerks();
}

// Regeneration gives 0.15 health per game second and vampirism takes 0.3 while enemies remain, so
// with both the ship loses 0.15 a second.
void ShipMain::IdlePerks() {
    if (PerkManager::Check("regenerator", "goodIdle")) RefillHealth(Time::deltaTime * 0.15f);
    const EnemyManager* reg = EnemyManager::instance.get();
    if (PerkManager::Check("vampirism", "badIdle") && reg && reg->enemyCounter > 0) {
        // Draining alone never kills: at 0 the next hit does.
        health_ = std::clamp(health_ - Time::deltaTime * 0.3f, 0.0f, maxHealth);
        DrawHealth();
    }
}

void ShipMain::DrawHealth() const {
    if (HealthBar* bar = HealthBar::instance.get()) bar->DrawBar(health_);
}

// Sound, blood and the hit animation play even for an invincible ship; only the health loss is
// skipped.
void ShipMain::InflictDamage(vec2 attacker, float damage) {
    PlaySound("Crunch");
    if (bloodSpawn) {
        const vec2 toAttacker = attacker - vec2(transform().position());
        // An attacker at the ship's own position gives no direction, so the spawn point keeps its
        // last one.
        if (glm::length(toAttacker) > 1e-6f) bloodSpawn->SetUp(toAttacker);
        if (PoolManager* pools = PoolManager::instance.get())
            pools->effectPools["spurt"].GetObject(bloodSpawn->position(), bloodSpawn->rotation());
    }
    if (myAnim && myAnim->controller() && myAnim->controller()->FindParameter("hit") >= 0)
        myAnim->SetTrigger("hit");
    // Computed before the invincibility test because it also takes juice from the score bar in
    // arcade mode.
    const float d = CalculateDamageModifierIn(damage);
    if (invinsible) return;
    health_ = std::clamp(health_ - d, 0.0f, maxHealth);
    DrawHealth();
    // The dead flag keeps further hits from starting a second sequence.
    if (health_ <= 0.0f && !dead) StartRoutine(DeathSequence());
}

// Returns the health a hit costs. A base of 10 costs 4 by default, 6 on hard and 2 on easy. In
// arcade mode perks replace difficulty: glass cannon with dare devil gives 0.5 + 0.15, so 6.5.
float ShipMain::CalculateDamageModifierIn(float baseDamage) {
    const StatsHolder* sh = StatsHolder::instance.get();
    float m = 0.4f;
    if (sh && sh->Arcade) {
        // Assigns instead of adding, so it has to stay ahead of the perks that adjust m.
        if (PerkManager::Check("glass cannon", "bad")) m = 0.5f;
        if (PerkManager::Check("dare devil", "bad")) m += 0.15f;
        if (PerkManager::Check("growth", "good")) m -= 0.075f;
        if (ScoreBar* bar = ScoreBar::instance.get()) bar->RemoveJuice(baseDamage * 5.0f);
    } else if (sh) {
        if (sh->difficulty == "hard") m = 0.6f;
        if (sh->difficulty == "easy") m = 0.2f;
    }
    return invinsible ? 0.0f : m * baseDamage;
}

// Returns the damage a ship's hit deals, but also charges the ammo perk and heals, so call it once
// per hit. With an upgrade factor of 1, glass cannon makes it 2: a base of 10 deals 20, and
// vampirism then restores 12.
float ShipMain::CalculateDamageModifierOut(float baseDamage) {
    const StatsHolder* sh = StatsHolder::instance.get();
    float u = sh ? sh->GetUpgradeStat("damage", 1) : 1.0f;
    if (!sh || !sh->Arcade) return u * baseDamage;
    if (PerkManager::Check("ammo vamp")) {
        // A hit adds 1.5% of its base damage, at most 0.05. Hits of 2 add 0.03 each, so the ninth
        // brings the sum to 0.27, passes 0.25 and refills a quarter of each weapon's ammo.
        ammoVamp += std::clamp(baseDamage * 0.015f, 0.0f, 0.05f);
        if (ammoVamp > 0.25f) {
            PerkManager::Check("ammo vamp", "good");
            PlaySound("cock");
            RefillWeapons(0.25f);
            ammoVamp = 0.0f;
        }
    }
    if (PerkManager::Check("glass cannon", "good")) u += 1.0f;
    if (PerkManager::Check("vampirism", "good")) RefillHealth(u * baseDamage * 0.6f);
    return u * baseDamage;
}

// Throws the ship straight away from the given point: with the enemy at (0, 0), the ship at (3, 4)
// and force 25, the velocity is (15, 20). At the same point there is no direction, so the ship
// just stops.
void ShipMain::Stun(vec2 enemy, float stunLength, float force, float damage) {
    const vec2 away = vec2(transform().position()) - enemy;
    const float len = glm::length(away);
    if (myRB) myRB->SetVelocity(len > 1e-6f ? away / len * force : vec2(0.0f));
    SwitchWeapons(kStunned);
    // Must follow the switch, so that the timer goes to the weapon that is now active.
    if (activeWeapon) activeWeapon->ReinableIn(stunLength);
    InflictDamage(enemy, damage);
}

void ShipMain::setGrip(GameObject& gripTarg) {
    gripEnemy = &gripTarg;
    // A zero timer lets the next GrippedActions hurt at once instead of waiting out the last
    // interval.
    bloodTimer = 0.0f;
    if (touchCounter == 0.0f) gripPoint = transform().position();
    // The shake, freeze and zoom belong to the first grip; later enemies only update the target
    // and timer.
    if (gripped) return;
    if (CamShake* shaker = Shaker()) shaker->StartShake(0.2f, 0.3f);
    if (TimeManager* tm = TimeManager::instance.get()) tm->StartFreezeFrame(0.2f);
    if (CamController* cam = Cam()) {
        cam->zoomSpeed = 20.0f;
        cam->targetCamSize = 3.0f;
    }
    SwitchWeapons(kEscape);
}

// Hurts at most once per 0.2 game seconds, and only while an enemy touches. A gripDamageCounter of
// 5 gives 5 * 0.1 + 0.5 = 1.0 before InflictDamage scales it.
void ShipMain::GrippedActions() {
    if (touchCounter <= 0.0f || Time::time <= bloodTimer) return;
    bloodTimer = Time::time + 0.2f;
    const vec2 from =
        gripEnemy ? vec2(gripEnemy->transform().position()) : vec2(transform().position());
    InflictDamage(from, gripDamageCounter * 0.1f + 0.5f);
}

void ShipMain::SwitchWeapons(const std::string& nextName) {
    if (activeWeapon && activeWeapon->myName == nextName) return;
    if (activeWeapon && !IsSpecial(activeWeapon->myName)) prevWeapon = activeWeapon;
    const unsigned serial = ++switchSerial_;
    const std::vector<Ref<BaseWeapon>> list = weaponsList;
    // Every other weapon is off before the next one's enabling step runs, so a special
    // weapon's switch-off never undoes what the one taking over has just set.
    BaseWeapon* next = nullptr;
    for (const Ref<BaseWeapon>& w : list) {
        if (!w) continue;
        if (w->myName == nextName) {
            next = w.get();
        } else {
            w->SetEnabled(false);
        }
    }
    if (next) {
        activeWeapon = next;
        next->SetEnabled(true);
        // The enabling step switched again (the volatile perk's release): that switch stands.
        if (serial != switchSerial_) return;
    }
    if (HUD_Manager* hud = HUD_Manager::instance.get()) {
        hud->selecting = false;
        // A pick ends the choosing: left to the next touch on the arena, the slow motion,
        // the zoom and the held time shield outlived the open selection.
        hud->ExitWeaponSelection();
        hud->ChangeWeaponTo(nextName);
    }
    ShowOnShuffleHud();
}

void ShipMain::ShowOnShuffleHud() const {
    if (ShuffleHud* shuffle = ShuffleHud::instance.get(); shuffle && mySR)
        shuffle->SetHud(mySR->sprite);
}

// Returns -1 when there is no active weapon or it is not in the list.
int ShipMain::ActivePlace() const {
    for (size_t i = 0; i < weaponsList.size(); ++i) {
        if (activeWeapon && weaponsList[i] == activeWeapon) return static_cast<int>(i);
    }
    return -1;
}

BaseWeapon* ShipMain::FindWeapon(const std::string& name) const {
    for (const Ref<BaseWeapon>& w : weaponsList) {
        if (w && w->myName == name) return w.get();
    }
    return nullptr;
}

// Steps around the ring formed by places 2 to n - 1. With five weapons, forward goes 2, 3, 4, 2
// and backward 4, 3, 2, 4. Stepping back from place 0 or 1 does nothing.
void ShipMain::CycleWeapons(bool forward) {
    const int i = ActivePlace();
    const int n = static_cast<int>(weaponsList.size());
    if (i < 0) return;
    int to = -1;
    if (forward) {
        to = i < n - 1 ? i + 1 : 2;
    } else if (i > 2) {
        to = i - 1;
    } else if (i == 2) {
        to = n - 1;
    }
    // With no ordinary weapon there is no place 2 to wrap to.
    if (to >= 0 && to < n && weaponsList[static_cast<size_t>(to)])
        SwitchWeapons(weaponsList[static_cast<size_t>(to)]->myName);
}

void ShipMain::RefillHealth(float refill) {
    health_ = std::clamp(health_ + refill, 0.0f, maxHealth);
    DrawHealth();
}

// The percent is a share, 0.25 for a quarter. Halves round to the even number: a quarter of 10 is
// 2.5 and adds 2, a quarter of 30 is 7.5 and adds 8. The result never exceeds the maximum.
void ShipMain::RefillWeapons(float percent) {
    for (const Ref<BaseWeapon>& w : weaponsList) {
        if (!w || !w->myStats || !w->myStats->hasAmmo) continue;
        const int full = w->myStats->maxAmmo;
        const int r = RoundHalfEven(static_cast<double>(full) * percent);
        w->ammo = std::clamp(w->ammo + r, 0, full);
    }
    if (activeWeapon) activeWeapon->SetAmmoText();
}

// Plays death in three steps parted by short waits: freeze and zoom in, then the explosion with
// the ship's sprite and collider off, then shake, zoom back and screen pieces.
Routine ShipMain::DeathSequence() {
    // Set before the first wait, so Update stops idling the weapon and InputManager ignores the
    // controls from here on.
    dead = true;
    if (timeSheild) {
        timeSheild->Deactivate();
        timeSheild->SetEnabled(false);
    }
    if (EnemyManager* reg = EnemyManager::instance.get()) reg->SilenceEnemies();
    if (CamController* cam = Cam()) {
        cam->zoomSpeed = 200.0f;
        cam->targetCamSize = 1.0f;
    }
    if (TimeManager* tm = TimeManager::instance.get()) tm->StartFreezeFrame(0.75f);
    co_await WaitForSeconds(0.01f);

    if (EnemyManager* reg = EnemyManager::instance.get()) reg->ShipExplosion();
    if (DeathManager* dm = DeathManager::instance.get()) dm->CallDeath();
    if (mySR) mySR->SetEnabled(false);
    if (myColl) myColl->SetEnabled(false);
    gripped = false;
    PlaySound("death");
    if (AudioManager* audio = AudioManager::instance.get()) audio->StopPlaying("screaming");
    if (deathBurst) Instantiate(*deathBurst, transform().position(), transform().rotation());
    if (myAnim && myAnim->controller() && myAnim->controller()->FindParameter("death") >= 0)
        myAnim->SetTrigger("death");
    co_await WaitForSeconds(0.1f);

    if (CamShake* shaker = Shaker()) shaker->StartShake(0.5f, 1.0f);
    if (CamController* cam = Cam()) {
        cam->zoomSpeed = 50.0f;
        cam->targetCamSize = cam->defaultCamSize;
    }
    // Looked up again after the waits instead of keeping a pointer across them.
    DeathManager* dm = DeathManager::instance.get();
    if (screenPieces && dm) {
        GameObject& pieces =
            Instantiate(*screenPieces, vec3(0.0f), quat(1, 0, 0, 0), &dm->transform());
        pieces.transform().SetLocalPosition(vec3(0.0f));
        pieces.transform().SetLocalScale(vec3(40.0f));
    }
}

// Reached by the message name "Destroy"; it only deactivates the object, so instance stays set
// until OnDestroy.
void ShipMain::Destroy() {
    gameObject().SetActive(false);
}

void ShipMain::OnCollisionEnter2D(const Collision2D& collision) {
    if (!collision.gameObject || !collision.gameObject->CompareTag("WALL")) return;
    // Without a contact point the wall's centre serves as the point to be thrown away from.
    const vec2 at = collision.contactCount > 0 ? collision.GetContact(0).point
                                               : vec2(collision.gameObject->transform().position());
    // One second of stun and a base damage of 3, which costs 1.2 health at the default factor of
    // 0.4.
    Stun(at, 1.0f, 25.0f, 3.0f);
}

void ShipMain::Messages(MessageTable& t) {
    t.on("Destroy", &ShipMain::Destroy);
}

}  // namespace soul
