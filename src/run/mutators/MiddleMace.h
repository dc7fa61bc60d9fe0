#pragma once

#include "run/mutators/BaseMutator.h"

namespace soul {

/// One mace swinging round the arena's centre; short chains swing fast, long ones slowly.
class MiddleMace : public BaseMutator {
  public:
    MiddleMace() { mutatorName = "middle mace"; }
    platform::Routine Mutator() override;
};

}  // namespace soul
