#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "run/waves/MultiPurposeWave.h"
#include "run/waves/RandomWave.h"

namespace soul {

/// The data-driven waves and the hazards (assets/data/designer_waves.json): the random waves'
/// enemy tables, the multi-purpose waves' rooms and spawn streams, and the mutators every game
/// scene may roll.
struct DesignerWaves {
    struct MultiPurpose {
        float roomWidth = 40.0f;
        float roomHeight = 30.0f;
        float camSize = 8.0f;
        std::vector<MultiPurposeWave::SpawnRoutine> spawnRoutines;
    };
    struct Mutator {
        std::string kind;  // "MiddleMace", "FourCornersMaces" or "WebMutator"
        int difficultyCapMin = 0;
        int difficultyCapMax = 0;
        int chance = 1;
    };

    std::map<std::string, std::vector<RandomWave::Enemy>> enemyTables;
    std::map<std::string, MultiPurpose> multiPurpose;
    std::vector<Mutator> mutators;

    static const std::vector<std::string>& MutatorKinds();

    /// Throws ContentError naming every fault; enemy names must be kinds of the spawner.
    static DesignerWaves Parse(std::string_view json);
    static const DesignerWaves& Shipped();
};

}  // namespace soul
