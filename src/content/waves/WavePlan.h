#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/AnimationCurve.h"
#include "platform/core/Math.h"

namespace soul {

/// One chapter scene's planner values (assets/data/waves/<scene>.json): the difficulty curve,
/// the run length bounds, the mini-boss place and the waves the scene holds.
struct WavePlan {
    /// One wave component of the scene.
    struct Wave {
        std::string kind;  // the wave class: "RunnerToTheSide", "SnakeBoy", ...
        std::string waveName;
        std::string type = "classic";
        int difficultyCapMin = 0;
        int difficultyCapMax = 0;
        int chance = 1;
        /// Template names for the boss and mini-boss waves, resolved through WaveTemplates.
        std::vector<std::string> templates;
        platform::vec3 position{0.0f};
        float rotation = 0.0f;  // degrees about the screen's normal
        /// A random wave's enemy table, or a multi-purpose wave's design, by name in
        /// designer_waves.json.
        std::string design;
        /// A random wave that rolls the larger arena.
        bool endless = false;
    };

    std::string scene;
    platform::AnimationCurve difCurve;
    int minLength = 0;
    int maxLength = 0;
    int miniBoss = 0;
    std::vector<Wave> waves;
    Wave minibossWave;
    Wave bossWave;

    /// The highest curse the player can carry into a chapter.
    static constexpr int kMaxCurse = 100;
    /// The chapter scenes that carry a plan.
    static const std::vector<std::string>& Scenes();
    /// The wave classes a plan may name.
    static const std::vector<std::string>& Kinds();

    /// Reads and checks `<dataFolder>/waves/<scene>.json`; throws ContentError naming every fault.
    static WavePlan Load(const std::string& dataFolder, const std::string& scene);
    static WavePlan Parse(std::string_view json, const std::string& scene);
    /// The plan of `scene` under Application::assetsPath, read once.
    static const WavePlan& Shipped(const std::string& scene);
    /// Loads every scene's shipped plan, so a fault stops start-up.
    static void CheckShipped();

    /// The difficulties the planner can ask for, curse 0 to kMaxCurse, that no classic wave
    /// allows (a roll there would stop the plan without its boss).
    std::vector<int> UncoveredDifficulties() const;
    /// Lowest and highest difficulty the plan can roll.
    int lowestDifficulty() const;
    int highestDifficulty() const;
};

}  // namespace soul
