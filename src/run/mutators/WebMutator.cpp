#include "run/mutators/WebMutator.h"

#include "bosses/spider/Web.h"
#include "run/GameChanger.h"

namespace soul {

using namespace platform;

Routine WebMutator::Mutator() {
    co_await WaitForSeconds(2.0f);
    if (!web) co_return;
    const int n = Random::RangeInt(1, 9);
    for (int i = 0; i < n; ++i) {
        GameObject& strand = Instantiate(web, vec3(0.0f), transform().rotation());
        const vec2 start = GetPosition();
        const vec2 end = GetPosition();
        if (Web* w = strand.GetComponent<Web>()) w->StartSetup(start, vec3(end, 0.0f));
    }
}

vec2 WebMutator::GetPosition() const {
    const GameChanger* arena = GameChanger::instance.get();
    if (!arena) return vec2(0.0f);
    // The walls' targets: the webs span the arena the wave has just asked for.
    switch (Random::RangeInt(1, 4)) {
        case 1:
            return {arena->width * Random::Range(-0.5f, 0.5f), arena->topWallTarg.y};
        case 2:
            return {arena->width * Random::Range(-0.5f, 0.5f), arena->botWallTarg.y};
        case 3:
            return {arena->rightWallTarg.x, arena->height * Random::Range(-0.5f, 0.5f)};
        default:
            return {arena->leftWallTarg.x, arena->height * Random::Range(-0.5f, 0.5f)};
    }
}

}  // namespace soul
