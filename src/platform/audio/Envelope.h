#pragma once

namespace platform {

/// ADSR: attack, decay and release in seconds; sustain a level 0..1 held until the gate
/// closes. Release falls from whatever level the gate closed at.
struct Envelope {
    float attack = 0.005f;
    float decay = 0.05f;
    float sustain = 0.7f;
    float release = 0.1f;

    /// Level `t` seconds after the note starts, for a note held `gate` seconds.
    float Level(float t, float gate) const;
    /// Seconds until silence for a note held `gate` seconds.
    float Length(float gate) const { return gate + release; }

  private:
    float HeldLevel(float t) const;
};

}  // namespace platform
