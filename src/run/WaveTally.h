#pragma once

#include <map>
#include <string>

namespace soul {

/// What the waves and hazards of this program run have done, across scenes and retries: the
/// kinds of wave started, the hazards that came, and the register's count at each wave's end.
/// Read by the headless run's closing lines.
class WaveTally {
  public:
    static void WaveStarted(const std::string& kind);
    static void MutatorStarted(const std::string& name);
    /// A wave ended with the register's count at `enemyCounter`.
    static void WaveEnded(int enemyCounter);
    static void Reset();

    static int wavesStarted();
    static const std::map<std::string, int>& waveKinds();
    static const std::map<std::string, int>& mutators();
    static int endsAtZero();
    static int endsElsewhere();

    /// "waves started N (random R, multi-purpose M, ...), wave ends with the register at 0:
    /// Z of E, mutators: middle mace 2, webs 1" ("mutators: none" when none came).
    static std::string Line();
};

}  // namespace soul
