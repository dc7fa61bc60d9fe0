#pragma once

#include "platform/core/Core.h"

namespace soul {

/// On the card screen's animated object: its events end the arcade pause and sing.
class ArcadeUnpause : public platform::Component {
  public:
    void Unpause();
    void PlayAngels();

    void Messages(platform::MessageTable& t) override;
};

}  // namespace soul
