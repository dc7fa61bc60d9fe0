#pragma once

#include <string>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/core/Core.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"

namespace soul {

class BaseWeapon;
class ShipTimeSheild;

/// The player's ship: health, the two damage modifiers, the weapon list and switching, the
/// reaction to stuns and grips, the idle perks and the death sequence. Reached by everyone
/// through `instance`.
class ShipMain : public platform::Component {
  public:
    static inline platform::Ref<ShipMain> instance;
    /// Cleared when the ship first runs, set when its death sequence starts.
    static inline bool dead = false;

    bool invinsible = false;
    /// Set while the stunned or escape weapon is active.
    bool inDanger = false;
    bool overrideTimeSheild = false;
    float maxHealth = 10.0f;

    platform::Ref<platform::Animator> muzzleFlash_Anim;
    platform::Ref<platform::Transform> spawnPoint;
    platform::Ref<platform::Animator> myAnim;
    platform::Ref<platform::Rigidbody2D> myRB;
    platform::Ref<platform::SpriteRenderer> mySR;
    platform::Ref<platform::Collider2D> myColl;
    platform::Ref<platform::Transform> bloodSpawn;
    /// Game time before which no further grip damage is dealt.
    float bloodTimer = 0.0f;
    /// Places 0 and 1 hold the special weapons; the weapon with slot s sits at s + 2.
    std::vector<platform::Ref<BaseWeapon>> weaponsList;
    platform::Ref<BaseWeapon> primaryWeapon;
    platform::Ref<BaseWeapon> activeWeapon;
    platform::Ref<BaseWeapon> prevWeapon;
    platform::Ref<ShipTimeSheild> timeSheild;
    float gripCounter = 0.0f;
    float gripDamageCounter = 0.0f;
    /// Grip from holders that are not registered enemies (the spider web).
    float extraGrip = 0.0f;
    float touchCounter = 0.0f;
    /// Objects besides enemies that count the ship as close while it is inside them (the
    /// snake's tail segments).
    int additionalCloseObjects = 0;
    platform::Ref<platform::GameObject> gripEnemy;
    /// The escape weapon is active.
    bool gripped = false;
    platform::vec3 gripPoint{0.0f};
    const platform::Prefab* deathBurst = nullptr;
    const platform::Prefab* screenPieces = nullptr;

    float health() const { return health_; }
    /// Progress of the "ammo vamp" perk toward its next refill.
    float ammoVampProgress() const { return ammoVamp; }

    /// `attacker` is the world point the damage comes from.
    void InflictDamage(platform::vec2 attacker, float damage);
    float CalculateDamageModifierIn(float baseDamage);
    float CalculateDamageModifierOut(float baseDamage);
    /// Throws the ship away from `enemy` at `force`, stunned for `stunLength` game seconds.
    void Stun(platform::vec2 enemy, float stunLength, float force, float damage);
    void setGrip(platform::GameObject& gripTarg);
    void GrippedActions();
    void SwitchWeapons(const std::string& nextName);
    void CycleWeapons(bool forward);
    /// Adds the weapon table's `weaponName` during play (a card), switched off, at its slot.
    void AddWeaponScript(const std::string& weaponName);
    void RefillHealth(float refill);
    void RefillWeapons(float percent);
    /// Switches the ship's object off; bound to the end of the death animation.
    void Destroy();

    /// The weapon whose `myName` is `name`, or null.
    BaseWeapon* FindWeapon(const std::string& name) const;
    /// Place of the active weapon in `weaponsList`; -1 when there is none.
    int ActivePlace() const;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnCollisionEnter2D(const platform::Collision2D& collision) override;
    void Messages(platform::MessageTable& t) override;

    static constexpr const char* kEscape = "escape";
    static constexpr const char* kStunned = "stunned";

  private:
    void AddWeapon(const std::string& type, const std::string& name, int slot);
    void DrawHealth() const;
    /// The shuffle layout shows the ship's picture, which the active weapon sets.
    void ShowOnShuffleHud() const;
    void UpdateCloseness();
    void IdlePerks();
    platform::Routine DeathSequence();

    float health_ = 10.0f;
    float ammoVamp = 0.0f;
    /// Bumped by every switch, so a switch made from inside a weapon's enable step wins.
    unsigned switchSerial_ = 0;
};

}  // namespace soul
