#pragma once

#include "run/BaseWave.h"

namespace soul {

/// The end of an endless run: hands over to the purification.
class EndlessEnd : public BaseWave {
  public:
    platform::Routine WaveRoutine() override;
};

}  // namespace soul
