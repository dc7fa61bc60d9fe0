/*
 * Shared helpers for audio tests: a sine generator for clips of known length and peak, a peak
 * meter for rendered blocks, and a fixture that starts the audio service on a test engine. Tests
 * usually make a clip, hand it to Source, play it, then step the fixture or render a block.
 */
#pragma once

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "support/SceneFixture.h"

namespace soul::test {

/// A mono sine clip: `seconds` long at `hz`, peak `amplitude`.
inline std::shared_ptr<const platform::AudioClip> SineClip(float seconds, float hz = 440.0f,
                                                           float amplitude = 0.5f,
                                                           int rate = 48000) {
    // Rounds instead of truncating, so a product just below a whole number does not lose a sample.
    // 0.3 s at 48000 Hz gives 14400.
    const int n = static_cast<int>(std::lround(seconds * static_cast<float>(rate)));
    std::vector<float> data(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        data[static_cast<size_t>(i)] =
            amplitude * std::sin(2.0f * std::numbers::pi_v<float> * hz * static_cast<float>(i) /
                                 static_cast<float>(rate));
    }
    return platform::AudioClip::Create("sine", std::move(data), 1, rate);
}

// Bounds are float indices, end exclusive, and clipped to the vector. An empty range gives 0.
inline float Peak(const std::vector<float>& v, size_t from = 0, size_t to = SIZE_MAX) {
    float p = 0.0f;
    for (size_t i = from; i < std::min(to, v.size()); ++i) p = std::max(p, std::fabs(v[i]));
    return p;
}

/// A headless engine with the audio service and the main mixer at 0 dB.
class AudioFixture : public SceneFixture {
  public:
    // The base class is built first, so engine() is ready here.
    explicit AudioFixture(bool headless = true)
        : system(platform::StartAudio(engine(), headless)) {}

    platform::AudioSource& Source(std::shared_ptr<const platform::AudioClip> clip,
                                  const std::string& name = "speaker") {
        auto& src = Create(name).AddComponent<platform::AudioSource>();
        src.clip = std::move(clip);
        return src;
    }

    platform::AudioSystem& system;
};

}  // namespace soul::test
