#pragma once

#include <string>
#include <vector>

#include "platform/core/Core.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace soul {

/// Colours the card screen for the kind of pause on show: its heading, the cards' titles and
/// pictures, and their descriptions in the kind's second colour.
class ColourChanger : public platform::Component {
  public:
    platform::vec4 weapon{1.0f, 0.55f, 0.2f, 1.0f};
    platform::vec4 weapon2{1.0f, 0.85f, 0.65f, 1.0f};
    platform::vec4 upgrade{0.3f, 0.95f, 1.0f, 1.0f};
    platform::vec4 upgrade2{0.75f, 0.95f, 1.0f, 1.0f};
    platform::vec4 curse{1.0f, 0.25f, 0.55f, 1.0f};
    platform::vec4 curse2{1.0f, 0.7f, 0.85f, 1.0f};
    platform::Ref<platform::Text> heading;
    std::vector<platform::Ref<platform::Text>> upgradeNames;
    std::vector<platform::Ref<platform::Text>> upgradeDescriptions;
    std::vector<platform::Ref<platform::Image>> images;

    void SetWeapon();
    void SetUpgrade();
    void SetCurse();

  private:
    void Paint(const char* title, platform::vec4 main, platform::vec4 second);
};

}  // namespace soul
