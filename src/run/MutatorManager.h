#pragma once

#include <vector>

#include "platform/core/Core.h"

namespace soul {

class BaseMutator;

/// Rolls, at every wave start and by that wave's difficulty, whether a hazard comes and which.
class MutatorManager : public platform::Component {
  public:
    static inline platform::Ref<MutatorManager> instance;

    std::vector<platform::Ref<BaseMutator>> mutators;
    /// The weighted pool of the last roll.
    std::vector<platform::Ref<BaseMutator>> MutatorPool;

    /// Never at difficulty 1 or below, always from 25 on; between, with chance (d - 1) / 24.
    void GetMutator(float difficulty);
    void CalculateMutatorPool(float difficulty);

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace soul
