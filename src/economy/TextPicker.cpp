/*
 * Picks a random line on each enable, with both ends of the index range included; an empty list
 * leaves the text untouched.
 */
#include "economy/TextPicker.h"

#include "platform/core/Random.h"

namespace soul {

void TextPicker::OnEnable() {
    if (textFields.empty()) return;
    const int last = static_cast<int>(textFields.size()) - 1;
    thisField = textFields[static_cast<size_t>(platform::Random::RangeInt(0, last))];
    if (text) {
        text->text = thisField.myText;
        text->color = thisField.myColour;
    }
}

}  // namespace soul
