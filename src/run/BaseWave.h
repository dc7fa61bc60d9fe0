#pragma once

#include <string>

#include "platform/core/Core.h"

namespace soul {

class WaveLinks;

/// One wave of a chapter scene. Started with a difficulty by the run planner, it announces
/// its enemies to the register, sets the camera and the arena and spawns from the walls in
/// its routine; the wave ends when the register's count returns to 0, not when it stops.
class BaseWave : public platform::Component {
  public:
    std::string waveName;
    /// Planned difficulties at which the planner may roll this wave, both ends included.
    int difficultyCapMin = 0;
    int difficultyCapMax = 0;
    /// Weight in the planner's pool.
    int chance = 1;
    /// "classic" waves may be rolled; any other value keeps the wave out of the pool.
    std::string type = "classic";
    int myDifficulty = 0;

    /// Runs the routine's first part at once, then asks for a mutator at `difficulty`.
    void StartWave(int difficulty);
    /// Adds `enemiesPerLoop` x `loopNumber` to the register's count of enemies to kill.
    void CalculateEnemyNumber(int enemiesPerLoop, int loopNumber);

    virtual platform::Routine WaveRoutine();
    /// How many enemies of pool `enemyType` the wave may need at `difficulty`.
    virtual int GetEnemyCap(int difficulty, const std::string& enemyType) const;

  protected:
    /// The wave's kind in the run's tally: its `type` unless the class says otherwise.
    virtual std::string TallyKind() const { return type; }
    /// Steps 1 to 3 of every wave's opening: the count, the camera's resting size, the arena.
    void Opening(int count, float camSize, float width, float height);
    static WaveLinks& links();

    /// `percent` % of `difficulty`, to the nearest integer with halves to even, taken exactly.
    static int R(int percent, int difficulty);
    /// clamp(5 - d, 2, 5): the slow waits that quicken with difficulty, whole seconds.
    static float SlowWait(int difficulty);
    /// 2 - clamp(d/10, 0, 1.7): the tick and party waits.
    static float PartyWait(int difficulty);
    /// A uniform integer from `a` to `b`, both ends included, as a spawn offset.
    static float Position(int a, int b);

    static constexpr float kStartWait = 2.0f;  // real seconds
};

}  // namespace soul
