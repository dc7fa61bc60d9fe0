#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "enemies/BaseEnemy.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Core.h"
#include "platform/physics/Collider2D.h"

namespace soul {

class snakeTail;

/// The first chapter's boss: a head on the enemy base that drags a chain of tail segments.
/// It weaves toward the ship and grips it, every 5 s may pick an attack (charge, spit
/// volley, stream of small spits, tail spin), pools the damage that lands on any part and
/// takes it twice a second, at most 2.5 at a time. Below 60 % it turns red and quickens,
/// below 20 % it sheds its skin; at 0 it dies segment by segment, which ends the chapter.
class SnakeHead : public BaseEnemy {
  public:
    /// World units per second in "follow", also the tail's straightening there.
    float fSpeed = 4.0f;
    /// World units per second of the charge.
    float boostSpeed = 60.0f;
    /// Degrees added to the heading toward the ship in "follow".
    float offset = 30.0f;
    bool offsetUp = false;
    /// Fraction of the way per second each segment turns toward its predecessor's heading.
    float straightenSpeed = 4.0f;
    platform::Prefab snake_tail_template;
    /// From the head outward.
    std::vector<platform::Ref<platform::GameObject>> snake_tail;
    std::vector<platform::Ref<snakeTail>> snake_tail_scripts;
    /// Scale of the next segment to be made.
    float tail_scale = 0.25f;
    /// The tail has number_of_segments + 1 segments.
    int number_of_segments = 12;
    /// Where segment 0 sits.
    platform::Ref<platform::Transform> childReturnPos;
    /// Damage received since the last damage tick.
    float damageBuildUp = 0.0f;
    platform::Ref<platform::Collider2D> leftFang, rightFang;
    platform::Ref<snakeTail> endOfTail;
    /// 1 green, 2 red, 3 skeleton, 4 dying.
    int phase = 1;
    /// "still", "follow", "charge", "yakAttack", "bigYak" or "tailSpin".
    std::string attackID = "follow";
    /// Timer of the current state; 0 means it has just been entered.
    float miscCounter = 0.0f;
    int spitCounter = 0;
    int spitAmount = 20;
    bool yakking = false;
    /// The snake's own invulnerability: while set, damage ticks are skipped (the build-up
    /// waits). Not the base's flag of the same name.
    bool invinsible = false;
    platform::vec4 phaseOneColour{0.2f, 1.0f, 0.4f, 1.0f};
    platform::vec4 phaseTwoColour{1.0f, 0.2f, 0.25f, 1.0f};
    platform::vec4 phaseThreeColour{0.9f, 0.9f, 1.0f, 1.0f};
    std::shared_ptr<const platform::AudioClip> screechSound, chargeSound, bigYakSound;
    /// The first clip is never drawn.
    std::vector<std::shared_ptr<const platform::AudioClip>> yakSounds;
    std::vector<std::shared_ptr<const platform::AudioClip>> skeletonSounds;

    /// Freezes, shakes and bursts like any hit, but only adds to the build-up.
    void InflictDamage(float damage, float force, float timeStop, platform::vec2 bullet) override;
    /// Grips the ship in "follow"; stuns it in every other state.
    void ShipHit() override;
    /// The snake dies only through its damage tick.
    void OnDeath() override {}

    /// One small spit; called by the head's "lilSpit" animation.
    void LilSpit();
    /// Called by the end of the head's "dead" animation.
    void Death();
    /// Takes `damageBuildUp` (at most 2.5) from health and moves the phase on.
    void DealDamage();
    /// Destroys the head and every segment at once.
    void Remove();
    /// The particle colour of hits on the head and the segments.
    platform::vec4 HitColour() const;

    /// The attack a roll of the chooser gives; "follow" for none.
    static std::string AttackForRoll(int roll);

    void Start() override;
    void FixedUpdate() override;
    void Messages(platform::MessageTable& t) override;

    static constexpr float kTickSeconds = 0.5f;
    static constexpr float kMaxTickDamage = 2.5f;
    /// The segment whose death ends the chapter.
    static constexpr int kPurifySegment = 10;

  private:
    void StateStep();
    void Weave();
    void Charge();
    void YakAttack();
    void BigYak();
    void TailSpin();
    void TailStep(snakeTail& segment);
    void SetWings(bool on);
    void ToFollow();
    /// Ends what a running attack left going (the spit stream, the wings, its turn rate).
    void CutAttack();
    bool InsideArena() const;
    void SpawnHealth();
    void PlayClip(const std::shared_ptr<const platform::AudioClip>& clip, float volume,
                  float pitch);
    void Shake(float duration, float magnitude) const;
    void SetTrackVolumes(float bass, float melody, float metal, float choir) const;
    platform::Routine SwapAttacks();
    platform::Routine BigYakRoutine();
    platform::Routine TurnRed();
    platform::Routine SkinnedAnimation();
    platform::Routine DeathAnimation();

    int64_t lastStunFrame_ = -1;
};

}  // namespace soul
