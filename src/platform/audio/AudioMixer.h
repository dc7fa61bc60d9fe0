#pragma once

#include <array>
#include <atomic>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class AudioMixer;

/// A bus of the mixer. Its gain multiplies every group it routes through, up to master.
class AudioMixerGroup {
  public:
    const std::string& name() const { return name_; }
    AudioMixerGroup* parent() const { return parent_; }
    /// Position in the mixer's gain table.
    int index() const { return index_; }

  private:
    friend class AudioMixer;
    std::string name_;
    AudioMixerGroup* parent_ = nullptr;
    int index_ = 0;
    float volumeDb_ = 0.0f;
};

/// Groups (master, music, sfx, voice; the others route through master) and parameters
/// exposed by name, in decibels. Gains are read by the audio thread without a lock.
class AudioMixer {
  public:
    static constexpr int kMaxGroups = 16;
    /// At or below this a group is silent.
    static constexpr float kSilentDb = -80.0f;
    static constexpr float kMaxDb = 20.0f;

    AudioMixer();
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    /// The mixer every AudioSource routes through.
    static AudioMixer& main();

    /// 10^(dB/20); kSilentDb and below (and NaN) give 0.
    static float DecibelToGain(float dB);

    AudioMixerGroup& master() { return *groups_[0]; }
    AudioMixerGroup* FindGroup(const std::string& name);
    /// A new group under `parent` (master when null).
    AudioMixerGroup& AddGroup(const std::string& name, AudioMixerGroup* parent = nullptr);
    /// Makes `group`'s volume settable as `name`.
    void ExposeParameter(const std::string& name, AudioMixerGroup& group);

    /// Sets an exposed volume in dB, clamped to [kSilentDb, kMaxDb]; false for an unknown name.
    /// Takes effect in the very next block the audio thread mixes.
    bool SetFloat(const std::string& name, float dB);
    /// The exposed volume in dB; false (and `dB` untouched) for an unknown name.
    bool GetFloat(const std::string& name, float& dB) const;
    /// Every group back to 0 dB.
    void ResetParameters();
    /// Silences everything at once, over whatever the groups are set to, or lets it sound again.
    void SetMuted(bool muted);

    /// Linear gain of `group` with every group above it (null: master).
    float gain(const AudioMixerGroup* group) const;
    /// The same by table index; safe from the audio thread.
    float gainAt(int index) const {
        return gains_[static_cast<size_t>(index)].load(std::memory_order_relaxed);
    }

  private:
    struct Exposed {
        std::string name;
        AudioMixerGroup* group;
    };
    void Recompute();

    std::vector<std::unique_ptr<AudioMixerGroup>> groups_;
    std::vector<Exposed> exposed_;
    bool muted_ = false;
    std::array<std::atomic<float>, kMaxGroups> gains_;
};

}  // namespace platform
