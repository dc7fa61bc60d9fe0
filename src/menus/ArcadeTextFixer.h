#pragma once

#include "platform/core/Core.h"
#include "platform/ui/Text.h"

namespace soul {

/// Makes sure a card's text has every glyph it may show ready before the card is on screen,
/// so the first frame of a freshly dealt card draws no half-built line.
class ArcadeTextFixer : public platform::Component {
  public:
    platform::Ref<platform::Text> text;

    static constexpr const char* kCharacters =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz1234567890+-<>%.";

    /// Renders kCharacters at the text's size and style. Our glyph cache is drawn per pixel
    /// size and never goes stale, so `deleteFontCharacterInfo` has nothing to throw away;
    /// dropping glyphs that drawn text still points at would not be safe either.
    void ResetText(bool deleteFontCharacterInfo);
};

}  // namespace soul
