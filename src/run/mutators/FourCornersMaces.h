#pragma once

#include "run/mutators/BaseMutator.h"

namespace soul {

/// Four maces of one length and speed, one in from each corner of the arena.
class FourCornersMaces : public BaseMutator {
  public:
    FourCornersMaces() { mutatorName = "corner maces"; }
    platform::Routine Mutator() override;
};

}  // namespace soul
