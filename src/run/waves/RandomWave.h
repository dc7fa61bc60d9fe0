#pragma once

#include <string>
#include <vector>

#include "run/BaseWave.h"

namespace soul {

/// A wave that rolls its own arena, camera size, walls, pace and mix from a designer table of
/// enemy kinds, and spends a danger budget that grows with its difficulty. Hazards that breed
/// enemies (the white blood cell) and the hole spawner draw from the same pool.
class RandomWave : public BaseWave {
  public:
    struct Enemy {
        /// An enemy pool name.
        std::string name;
        int baseChance = 0;
        /// Extra weight per difficulty point.
        float difficultyFactor = 0.0f;
        /// Share of the wave's danger budget one such enemy takes; at least 1.
        int danger = 1;
        /// Used only at difficulties above this.
        int minDif = 0;
    };
    enum class Direction { up = 1, down = 2, left = 3, right = 4 };
    enum class WaveType { mixed = 0, solo = 1 };

    std::vector<Enemy> enemies;
    /// Rolls a larger arena.
    bool Endless = false;
    std::vector<Enemy> spawnPool;

    /// The weighted pool at `myDifficulty`: each kind above its `minDif` appears
    /// R(difficultyFactor x d) + baseChance + 1 times, in table order.
    std::vector<Enemy> CreateEnemyPool() const;
    /// One, two or three of the four walls, each count as likely.
    void GetDirections();
    void RandomWaveType();

    platform::Routine WaveRoutine() override;

    // What the latest start rolled.
    float roomWidth() const { return roomWidth_; }
    float roomHeight() const { return roomHeight_; }
    float camSize() const { return camSize_; }
    const std::vector<Direction>& directions() const { return directions_; }
    WaveType waveType() const { return wt_; }
    /// Game seconds before each spawn.
    float waveSpeed() const { return waveSpeed_; }
    /// The names of the latest start's spawn list, in spawn order.
    const std::vector<std::string>& spawnList() const { return spawnList_; }

    /// Game seconds between the opening and the first spawn step.
    static constexpr float kSettle = 3.0f;

  protected:
    std::string TallyKind() const override { return "random"; }

  private:
    platform::Routine SpawnRoutine();

    float roomHeight_ = 0.0f;
    float roomWidth_ = 0.0f;
    float camSize_ = 0.0f;
    std::vector<Direction> directions_;
    WaveType wt_ = WaveType::mixed;
    float waveSpeed_ = 1.0f;
    std::vector<std::string> spawnList_;
};

}  // namespace soul
