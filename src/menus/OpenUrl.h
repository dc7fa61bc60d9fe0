#pragma once

#include <string>

#include "platform/core/Component.h"

namespace soul {

/// A button that opens a web address in the system browser.
class OpenUrl : public platform::Component {
  public:
    /// Only http and https addresses are opened; false for any other.
    bool OpenWebsite(const std::string& url);
};

}  // namespace soul
