#pragma once

#include <string>
#include <vector>

#include "platform/core/Core.h"
#include "platform/ui/Text.h"

namespace soul {

/// Shows one of its lines, drawn afresh every time it is switched on.
class TextPicker : public platform::Component {
  public:
    struct TextField {
        std::string myText;
        platform::vec4 myColour{1.0f};
    };

    std::vector<TextField> textFields;
    TextField thisField;
    platform::Ref<platform::Text> text;

    void OnEnable() override;
};

}  // namespace soul
