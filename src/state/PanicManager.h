#pragma once

#include "platform/core/Component.h"

namespace soul {

/// The way out of a broken default save: wipes it and quits.
class PanicManager : public platform::Component {
  public:
    void Panic();
};

}  // namespace soul
