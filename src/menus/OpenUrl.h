#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class Text;
}

namespace soul {

/// A button that opens a web address in the system browser, and says what came of it.
class OpenUrl : public platform::Component {
  public:
    /// Real seconds the note stays up.
    static constexpr float kNoteSeconds = 4.0f;

    /// Hidden until a press: the browser is opening, or none opened and here is the address.
    platform::Ref<platform::Text> note;

    /// Only http and https addresses are opened; false for any other, and when no browser
    /// could be asked.
    bool OpenWebsite(const std::string& url);

    void Update() override;

  private:
    float noteLeft_ = 0.0f;
};

}  // namespace soul
