#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class GameObject;
}  // namespace platform

namespace soul {

/// The back key in the cabinet room: it closes the room's open dialog, or asks whether to
/// quit; a second press takes the question back, Enter or its button quits.
class AndroidExit : public platform::Component {
  public:
    /// "Quit the game?"; asked only while its parent (the room's buttons) is shown. Without
    /// one the back key quits at once.
    platform::Ref<platform::GameObject> quitQuestion;
    /// The room's other dialogs.
    std::vector<platform::Ref<platform::GameObject>> dialogs;

    /// The question's yes: quits, which saves.
    void Quit();
    void Stay();

    void OnEnable() override;
    void Update() override;

  private:
    bool Asking() const;

    int64_t enabledFrame_ = -1;
};

}  // namespace soul
