#pragma once

#include "platform/core/Component.h"

namespace soul {

/// The direct new-game button: wipes the default story file and starts over.
class NewGame : public platform::Component {
  public:
    void Accept();
};

}  // namespace soul
