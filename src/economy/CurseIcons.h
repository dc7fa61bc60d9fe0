#pragma once

#include <string>
#include <vector>

#include "economy/PerkManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/Core.h"
#include "platform/ui/Image.h"

namespace soul {

/// The HUD's bar of the curses taken so far, filled from the left in the perk registry's
/// order; an icon flashes when its curse acts.
class CurseIcons : public platform::Component, public PerkIconSink {
  public:
    struct curseSlot {
        bool filled = false;
        std::string curseName;
        platform::Ref<platform::Image> curseImage;
        /// Its object is the visible icon.
        platform::Ref<platform::Animator> anim;
    };

    static inline platform::Ref<CurseIcons> instance;

    std::vector<curseSlot> slots;

    void FillSlots();
    /// Fires `trigger` on the icon of every slot showing `curseName`.
    void SendTrigger(const std::string& curseName, const std::string& trigger) override;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
};

}  // namespace soul
