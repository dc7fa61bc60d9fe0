#include "menus/ArcadeTextFixer.h"

#include "platform/render/Fonts.h"

namespace soul {

using namespace platform;

void ArcadeTextFixer::ResetText(bool /*deleteFontCharacterInfo*/) {
    const Text* t = text.get();
    if (!t) return;
    // Measuring renders every glyph of the line into the size's atlas.
    Fonts::Measure(kCharacters, t->fontSize, t->fontStyle);
}

}  // namespace soul
