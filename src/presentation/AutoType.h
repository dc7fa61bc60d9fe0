#pragma once

#include <string>

#include "platform/core/Core.h"
#include "platform/ui/Text.h"

namespace soul {

/// Types its text out letter by letter behind a blinking cursor. In the message a "$"
/// starts a new line after a pause and a "{" turns the page: a wait, a clear, a wait.
class AutoType : public platform::Component {
  public:
    static inline platform::Ref<AutoType> instance;

    /// Game seconds after each letter, and before each line break.
    float letterPause = 0.05f;
    float breakPause = 0.5f;
    platform::Ref<platform::Text> thisText;
    /// The whole text, taken from the label on the first frame.
    std::string message;
    /// What is typed so far.
    std::string messageDisplayed;
    /// The cursor: " " or "_".
    std::string underscore = " ";
    float underscoreCounter = 0.0f;

    /// A "{" waits this long before the clear, and this long after it (game seconds).
    static constexpr float kPageWait = 2.0f;
    static constexpr float kAfterPageWait = 1.0f;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    platform::Routine TypeText();
};

}  // namespace soul
