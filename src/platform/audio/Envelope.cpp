#include "platform/audio/Envelope.h"

#include <algorithm>
#include <cmath>

namespace platform {

float Envelope::HeldLevel(float t) const {
    if (t < attack) return t / attack;
    t -= attack;
    if (t < decay) return 1.0f - (1.0f - sustain) * (t / decay);
    return sustain;
}

float Envelope::Level(float t, float gate) const {
    if (t < 0.0f) return 0.0f;
    if (t < gate) return HeldLevel(t);
    if (release <= 0.0f) return 0.0f;
    const float r = (t - gate) / release;
    if (r >= 1.0f) return 0.0f;
    // Quadratic fall: sounds like a natural decay and still reaches 0 exactly.
    const float k = 1.0f - r;
    return HeldLevel(gate) * k * k;
}

}  // namespace platform
