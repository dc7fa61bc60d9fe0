/*
 * Builds a clip by taking over its sample buffer and deriving the frame count once.
 */
#include "platform/audio/AudioClip.h"

#include <cassert>

namespace platform {

AudioClip::AudioClip(std::string name, std::vector<float> data, int channels, int frequency)
    : name_(std::move(name)), data_(std::move(data)), channels_(channels), frequency_(frequency) {
    assert((channels == 1 || channels == 2) && "a clip is mono or stereo");
    assert(frequency > 0);
    // Reads data_, since the parameter has already been moved from.
    assert(data_.size() % static_cast<size_t>(channels) == 0 && "partial frame");
    // Counts frames, not floats: 6 floats in stereo give 3 samples.
    samples_ = static_cast<int>(data_.size() / static_cast<size_t>(channels_));
}

std::shared_ptr<const AudioClip> AudioClip::Create(std::string name, std::vector<float> data,
                                                   int channels, int frequency) {
    return std::make_shared<const AudioClip>(std::move(name), std::move(data), channels, frequency);
}

}  // namespace platform
