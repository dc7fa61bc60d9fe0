#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class Animator;
class GameObject;
}  // namespace platform

namespace soul {

/// Back from a machine's screen to the cabinet room, by its button or the back key; the key
/// first closes a dialog of the screen that is open, one step back per press.
class ReturnToCabinet : public platform::Component {
  public:
    platform::Ref<platform::GameObject> cabinetScene;
    /// Trigger "zoomOut".
    platform::Ref<platform::Animator> sceneAnim;
    /// The machine slider's; trigger "ForceRight".
    platform::Ref<platform::Animator> slideAnim;
    platform::Ref<platform::GameObject> classicMode;
    /// The screen's dialogs (the difficulty choice, the warnings).
    std::vector<platform::Ref<platform::GameObject>> dialogs;

    void Return();

    void Update() override;
};

}  // namespace soul
