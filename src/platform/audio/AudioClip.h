#pragma once

#include <memory>
#include <string>
#include <vector>

namespace platform {

/// PCM sound data: float samples in [-1, 1], interleaved by channel. Immutable once made,
/// so the audio thread can read it while the game holds it.
class AudioClip {
  public:
    /// `data` holds `channels` interleaved samples per frame; channels is 1 or 2.
    AudioClip(std::string name, std::vector<float> data, int channels, int frequency);

    static std::shared_ptr<const AudioClip> Create(std::string name, std::vector<float> data,
                                                   int channels, int frequency);

    const std::string& name() const { return name_; }
    const std::vector<float>& data() const { return data_; }
    int channels() const { return channels_; }
    /// Sample rate in Hz.
    int frequency() const { return frequency_; }
    /// Frames: samples per channel.
    int samples() const { return samples_; }
    /// Seconds at pitch 1.
    float length() const { return static_cast<float>(samples_) / static_cast<float>(frequency_); }

  private:
    std::string name_;
    std::vector<float> data_;
    int channels_;
    int frequency_;
    int samples_;
};

}  // namespace platform
