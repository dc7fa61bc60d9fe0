/*
 * Writes the given number into a text element, if one is set.
 */
#include "run/WaveText.h"

#include <string>

namespace soul {

void WaveText::Awake() {
    instance = this;
}

void WaveText::SetText(int wave) {
    if (waveText) waveText->text = std::to_string(wave);
}

}  // namespace soul
