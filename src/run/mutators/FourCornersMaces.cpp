#include "run/mutators/FourCornersMaces.h"

#include <algorithm>

#include "run/EnemySpawner.h"
#include "run/GameChanger.h"

namespace soul {

using namespace platform;

Routine FourCornersMaces::Mutator() {
    co_await WaitForSeconds(2.0f);
    PlayArrival();
    const int length = Random::RangeInt(0, 14);
    const float speed = static_cast<float>((15 - length) * Random::RangeInt(10, 39));
    const GameChanger* arena = GameChanger::instance.get();
    EnemySpawner* spawner = EnemySpawner::instance.get();
    if (!arena || !spawner) co_return;
    const float e = std::min(arena->width, arena->height) * Random::Range(0.05f, 1.0f);
    const auto at = [](vec2 p) { return vec3(p, 0.0f); };
    spawner->SpawnMace(at(arena->topLeft + vec2(e, -e)), 0.0f, length, speed, true);
    spawner->SpawnMace(at(arena->botLeft + vec2(e, e)), 180.0f, length, speed, false);
    spawner->SpawnMace(at(arena->topRight + vec2(-e, -e)), 0.0f, length, speed, false);
    spawner->SpawnMace(at(arena->botRight + vec2(-e, e)), 180.0f, length, speed, true);
}

}  // namespace soul
