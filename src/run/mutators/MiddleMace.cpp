#include "run/mutators/MiddleMace.h"

#include "run/EnemySpawner.h"

namespace soul {

using namespace platform;

Routine MiddleMace::Mutator() {
    co_await WaitForSeconds(2.0f);
    PlayArrival();
    const int length = Random::RangeInt(5, 29);
    const float speed = static_cast<float>((31 - length) * Random::RangeInt(2, 7));
    const bool clockwise = Random::value() >= 0.5f;
    if (EnemySpawner::instance)
        EnemySpawner::instance->SpawnMace(vec3(0.0f), 0.0f, length, speed, clockwise);
}

}  // namespace soul
