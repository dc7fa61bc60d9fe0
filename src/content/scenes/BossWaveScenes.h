#pragma once

#include <string>
#include <vector>

namespace platform {
class Engine;
class Scene;
}  // namespace platform

namespace soul {

/// Makes the chapter's boss wave the first its run starts, after the title card, and closes
/// the tutorial: added to a chapter's scene, it goes straight to the boss fight.
void AddStartAtBoss(platform::Scene& scene);

/// The development scene that opens chapter scene `chapterScene` at its boss wave: the
/// chapter's name followed by "Boss" ("Section2Boss").
std::string BossWaveSceneName(const std::string& chapterScene);

/// Every story chapter's boss-wave scene, in chapter order: whatever boss a chapter's wave
/// table brings is fought there, so a boss joins them as it lands in its table.
const std::vector<std::string>& BossWaveScenes();

/// Registers the scenes of `BossWaveScenes`.
void RegisterBossWaveScenes(platform::Engine& engine);

}  // namespace soul
