#pragma once

#include "platform/core/Component.h"

namespace platform {
class Scene;
}

namespace soul {

/// The back key (Escape) quits the program. For the development scenes, which have no
/// pause screen or menu for it to open yet.
class EscapeQuits : public platform::Component {
  public:
    void Update() override;

    /// Adds one to `scene` on an object of its own.
    static void AddTo(platform::Scene& scene);
};

}  // namespace soul
