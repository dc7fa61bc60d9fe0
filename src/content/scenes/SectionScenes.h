#pragma once

#include <string>
#include <vector>

namespace platform {
class Scene;
}

namespace soul {

/// A game scene: its name and the chapter it plays.
struct GameSceneEntry {
    std::string name;
    int chapter;
};

/// Every game scene the loading scene can open, in chapter order.
const std::vector<GameSceneEntry>& GameScenes();

/// Builds game scene `entry`: the skeleton, its run of waves, spawning, and the start,
/// death and chapter-end screens.
void BuildGameScene(platform::Scene& scene, const GameSceneEntry& entry);

}  // namespace soul
