#pragma once

#include "economy/UpgradePanel.h"

namespace soul {

/// An item panel for a weapon: also its picture and the next level's text.
class WeaponPanel : public UpgradePanel {
  public:
    void DrawPanel() override;
    void Upgrade() override;
};

}  // namespace soul
