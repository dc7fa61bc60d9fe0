#pragma once

#include <string>
#include <vector>

#include "run/BaseWave.h"

namespace soul {

/// A designer's wave: a fixed room and camera, and a list of spawn streams that run side by
/// side, each with its own count, pace, walls and mix.
class MultiPurposeWave : public BaseWave {
  public:
    enum class Direction { up = 1, down = 2, left = 3, right = 4 };
    enum class WaveType { mixed = 0, constant = 1 };

    struct SpawnRoutine {
        std::string myname;
        /// Loops: i_base + R(d x i_mod).
        int i_base = 1;
        float i_mod = 0.0f;
        /// Game seconds before each spawn: t_base - clamp(d x t_mod, 0, 100).
        float t_base = 1.0f;
        float t_mod = 0.0f;
        int amountToSpawn = 1;
        std::vector<Direction> spawnSide;
        WaveType waveType = WaveType::mixed;
        /// Spawn positions as fractions of the arena's side along the wall.
        float spawnPosMin = -0.45f;
        float spawnPosMax = 0.45f;
        std::vector<std::string> spawnPool;
        std::vector<std::string> enemyNames;
        std::vector<int> enemyChances;
    };

    float roomHeight = 30.0f;
    float roomWidth = 40.0f;
    float camSize = 8.0f;
    std::vector<SpawnRoutine> spawnRoutines;

    platform::Routine WaveRoutine() override;

    /// Loops of `stream` at difficulty `d`.
    static int Loops(const SpawnRoutine& stream, int d);
    /// Game seconds before each spawn of `stream` at difficulty `d`.
    static float Wait(const SpawnRoutine& stream, int d);

    static constexpr float kSettle = 3.0f;  // game seconds

  protected:
    std::string TallyKind() const override { return "multi-purpose"; }

  private:
    platform::Routine Stream(size_t index);

    std::string enemyType;
};

}  // namespace soul
