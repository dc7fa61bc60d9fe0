#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace soul {

/// The scene managers that waves and the run planner drive: the enemy register, the camera
/// and arena, the spawner, the enemy pools, the mutator roll, the arcade pause and the
/// purification. One seam, so a test can watch every call a wave makes.
class WaveLinks {
  public:
    virtual ~WaveLinks() = default;

    /// Sets the register's count of enemies the wave must lose.
    virtual void SetEnemyCounter(int n) = 0;
    /// An enemy of pool `enemyName` straight from its pool at `position`, with no spawn signal.
    virtual void TakeEnemy(const std::string& enemyName, platform::vec3 position,
                           platform::quat rotation) = 0;
    /// Adds `n` (may be 0 or less) to the register's count of enemies the wave must lose.
    virtual void AddToEnemyCounter(int n) = 0;
    /// Sets the camera's resting size (orthographic half-height) and zooms to it at speed 3.
    virtual void SetRestingCamSize(float size) = 0;
    /// Arena size in world units, centred on the origin.
    virtual void SetBattleBounds(float width, float height) = 0;
    /// Side 1 top, 2 bottom, 3 left, 4 right; `position` is the offset from the wall's middle.
    virtual void SpawnSpecificEnemy(const std::string& enemyName, float position, int side) = 0;
    /// A name drawn uniformly from `pool`, spawned as SpawnSpecificEnemy does.
    virtual void SpawnEnemyFromPool(const std::vector<std::string>& pool, float position,
                                    int side) = 0;
    /// The spawner's weighted pool: each name `chance` times when `difficulty` is above its
    /// minimum curse.
    virtual std::vector<std::string> CreatePool(const std::vector<std::string>& enemyNames,
                                                const std::vector<int>& enemyChance,
                                                int difficulty) = 0;
    /// Calls `visit` with every enemy pool's name and its size, which it may raise.
    virtual void ForEachEnemyPool(
        const std::function<void(const std::string& name, int& poolSize)>& visit) = 0;
    /// The mutator roll of a wave start.
    virtual void GetMutator(float difficulty) = 0;
    /// Starts the scene's arcade pause; false when the scene has none.
    virtual bool StartArcadePause() = 0;
    /// Ends the run through the purification after `time` seconds of real-time slow motion.
    virtual void CallPurify(float time) = 0;

    /// The links in place, else those of the scene's managers.
    static WaveLinks& Get();

    /// Puts `links` in place of the scene's managers for its own lifetime; the links that
    /// were in place before come back when it ends.
    class Override {
      public:
        explicit Override(WaveLinks& links);
        ~Override();
        Override(const Override&) = delete;
        Override& operator=(const Override&) = delete;

      private:
        WaveLinks* previous_;
    };
};

}  // namespace soul
