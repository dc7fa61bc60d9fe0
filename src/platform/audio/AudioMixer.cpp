#include "platform/audio/AudioMixer.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace platform {

AudioMixer::AudioMixer() {
    for (auto& g : gains_) g.store(1.0f);
    auto master = std::make_unique<AudioMixerGroup>();
    master->name_ = "master";
    groups_.push_back(std::move(master));
    // Master must already be at index 0, because AddGroup makes it the parent of a group that
    // names none.
    for (const char* name : {"music", "sfx", "voice"}) ExposeParameter(name, AddGroup(name));
}

AudioMixer& AudioMixer::main() {
    static AudioMixer mixer;
    return mixer;
}

float AudioMixer::DecibelToGain(float dB) {
    // Written as a negation so that NaN, which fails every comparison, also ends up silent.
    if (!(dB > kSilentDb)) return 0.0f;
    // -20 dB gives 0.1, while 40 dB is capped at 20 and gives 10.
    return std::pow(10.0f, std::min(dB, kMaxDb) / 20.0f);
}

AudioMixerGroup* AudioMixer::FindGroup(const std::string& name) {
    for (auto& g : groups_) {
        if (g->name_ == name) return g.get();
    }
    return nullptr;
}

AudioMixerGroup& AudioMixer::AddGroup(const std::string& name, AudioMixerGroup* parent) {
    assert(groups_.size() < kMaxGroups && "mixer group table is full");
    auto g = std::make_unique<AudioMixerGroup>();
    g->name_ = name;
    g->parent_ = parent ? parent : groups_[0].get();
    // The index is the position in groups_, and a parent from this mixer already has a lower one.
    g->index_ = static_cast<int>(groups_.size());
    groups_.push_back(std::move(g));
    Recompute();
    return *groups_.back();
}

void AudioMixer::ExposeParameter(const std::string& name, AudioMixerGroup& group) {
    for (auto& e : exposed_) {
        if (e.name == name) {
            // An existing name is pointed at the new group, so a name stays unique in the list.
            e.group = &group;
            return;
        }
    }
    exposed_.push_back({name, &group});
}

bool AudioMixer::SetFloat(const std::string& name, float dB) {
    for (auto& e : exposed_) {
        if (e.name != name) continue;
        // NaN is handled apart because std::clamp would pass it through.
        e.group->volumeDb_ = std::isnan(dB) ? kSilentDb : std::clamp(dB, kSilentDb, kMaxDb);
        Recompute();
        return true;
    }
    return false;
}

bool AudioMixer::GetFloat(const std::string& name, float& dB) const {
    for (const auto& e : exposed_) {
        if (e.name != name) continue;
        dB = e.group->volumeDb_;
        return true;
    }
    return false;
}

void AudioMixer::ResetParameters() {
    for (auto& g : groups_) g->volumeDb_ = 0.0f;
    Recompute();
}

void AudioMixer::SetMuted(bool muted) {
    muted_ = muted;
    Recompute();
}

float AudioMixer::gain(const AudioMixerGroup* group) const {
    return gainAt(group ? group->index_ : 0);
}

void AudioMixer::Recompute() {
    // Parents come before their children in the table, so one pass suffices.
    for (const auto& g : groups_) {
        float v = muted_ ? 0.0f : DecibelToGain(g->volumeDb_);
        if (g->parent_) v *= gains_[static_cast<size_t>(g->parent_->index_)].load();
        gains_[static_cast<size_t>(g->index_)].store(v, std::memory_order_relaxed);
    }
}

}  // namespace platform
