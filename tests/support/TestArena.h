#pragma once

#include "platform/core/Core.h"
#include "run/GameChanger.h"
#include "run/GenericPool.h"

namespace soul::test {

/// Gives `arena` four walls tagged "WALL" where a scene would place them for a `width` x
/// `height` arena (the inner lines at +-width/2 and +-height/2).
inline void PlaceTestWalls(platform::Scene& s, GameChanger& arena, float width, float height) {
    auto wall = [&](const char* name, platform::vec2 at) {
        platform::GameObject& w = s.CreateObject(name);
        w.tag = "WALL";
        w.transform().SetPosition(platform::vec3(at, 0.0f));
        return &w.transform();
    };
    arena.topWall = wall("TopWall", {0, height / 2});
    arena.botWall = wall("BotWall", {0, -height / 2});
    arena.rightWall = wall("RightWall", {width / 2, 0});
    arena.leftWall = wall("LeftWall", {-width / 2, 0});
}

/// A pool of `size` copies of `prefab` under `root`, named after the template.
inline GenericPool* AddTestPool(platform::Scene& s, platform::Transform& root,
                                const platform::Prefab& prefab, int size) {
    auto& g = s.CreateObject(prefab.name, &root).AddComponent<GenericPool>();
    g.pooledObject = prefab;
    g.poolSize = size;
    return &g;
}

}  // namespace soul::test
