#pragma once

#include <cstdint>

#include "platform/core/Component.h"

namespace soul {

/// The back key quits the game from the cabinet room.
class AndroidExit : public platform::Component {
  public:
    void OnEnable() override;
    void Update() override;

  private:
    int64_t enabledFrame_ = -1;
};

}  // namespace soul
