#pragma once

#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/core/Core.h"

namespace soul {

/// An arena hazard that may come with a wave start; the mutator manager rolls which.
class BaseMutator : public platform::Component {
  public:
    /// Difficulties at which the mutator may come, both ends included.
    int difficultyCapMin = 0;
    int difficultyCapMax = 0;
    /// Weight in the manager's pool.
    int chance = 1;
    /// The hazard's name in the run's tally ("middle mace", "webs", ...).
    std::string mutatorName = "mutator";
    /// Optional: played as the hazard comes in.
    platform::Ref<platform::AudioSource> arrival;

    /// Starts `Mutator()` as a routine of this component.
    void StartMutator();
    virtual platform::Routine Mutator();

  protected:
    void PlayArrival();
};

}  // namespace soul
