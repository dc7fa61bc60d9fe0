/*
 * Size drives this bot: SetSize derives health from scale, Reproduce hands a smaller scale to two
 * pooled children, and a dead ship makes larger bots move faster. Every split also has to keep the
 * register's enemyCounter right.
 */
#include "enemies/NanoBot.h"

#include <algorithm>

#include "run/EnemyManager.h"
#include "run/PoolManager.h"
#include "ship/ShipMain.h"

namespace soul {

using platform::Random;

void NanoBot::AdditionalStartFunctions() {
    SetSize(kWaveSize);
    speed = Random::RangeInt(5, 9);
    turnRate = Random::Range(1.0f, 10.0f);
}

void NanoBot::Update() {
    BaseEnemy::Update();
    const bool inDanger = ShipMain::instance && ShipMain::instance->inDanger;
    // Written after the base dispatch, so it replaces the false that GripEnemyMove sets in the
    // same frame.
    if (myAnim) myAnim->SetBool("grip", !inDanger);
}

void NanoBot::SetSize(float size) {
    transform().SetLocalScale(platform::vec3(size, size, transform().localScale().z));
    // The wave size 0.14 gives 3.92, rounded to 4 health.
    maxHealth = health = static_cast<float>(platform::RoundHalfEven(size * 200.0f * size));
}

void NanoBot::GripEnemyMove() {
    SetTarget(shipPosition(), 0.0f);
    RotateToTarget();
    SetVelocity(static_cast<float>(speed));
    if (myAnim) myAnim->SetBool("grip", false);
}

void NanoBot::Reproduce() {
    // The parent gains speed and turn rate even when the checks below stop the split.
    speed = std::clamp(speed + 1, 5, 15);
    turnRate += 1.0f;
    const float scale = transform().localScale().x;
    EnemyManager* reg = EnemyManager::instance.get();
    // Checked once for the pair, so a count of 29 can end at 31.
    if (scale <= kSmallest || !reg || reg->enemyCounter >= kCrowd || !PoolManager::instance) return;
    for (const auto& at : {leftSpawner, rightSpawner}) {
        const platform::Transform& where = at ? *at : transform();
        platform::GameObject* child =
            PoolManager::instance->GetEnemyOfType("nanobot", where.position(), where.rotation());
        // Counted only once handed out: a bot that never came would hold the wave open.
        if (!child) continue;
        ++reg->enemyCounter;
        auto& bot = child->GetRequiredComponent<NanoBot>();
        // Must follow the switch-on, whose set-up applies kWaveSize. Scales run 0.14, 0.112, 0.09,
        // 0.072, 0.057, and the last no longer splits.
        bot.SetSize(0.8f * scale);
        bot.SetVelocity(15.0f);
    }
}

void NanoBot::PlayerIsDead() {
    runFromPlayer();
    SetVelocity(50.0f * transform().localScale().x);
}

void NanoBot::Messages(platform::MessageTable& t) {
    BaseEnemy::Messages(t);
    t.on("Reproduce", &NanoBot::Reproduce);
    t.on("SetSize", &NanoBot::SetSize);
}

}  // namespace soul
