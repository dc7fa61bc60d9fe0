/*
 * Keeps the clips in a vector searched linearly by name, so they list in the order added. Find is
 * the basic lookup; Get and RequireAll build on it and turn a null result into a ContentError.
 */
#include "platform/audio/AudioClipLibrary.h"

#include <cassert>

#include "platform/core/Errors.h"

namespace platform {

AudioClipLibrary& AudioClipLibrary::shared() {
    static AudioClipLibrary library;
    return library;
}

std::shared_ptr<const AudioClip> AudioClipLibrary::Add(std::shared_ptr<const AudioClip> clip) {
    assert(clip);
    for (auto& existing : clips_) {
        if (existing->name() == clip->name()) {
            // Replaces in place, so the clip keeps its position in the list. Anyone still holding
            // the old pointer keeps the old clip.
            existing = clip;
            return clip;
        }
    }
    clips_.push_back(clip);
    return clip;
}

std::shared_ptr<const AudioClip> AudioClipLibrary::Add(AudioClip clip) {
    return Add(std::make_shared<const AudioClip>(std::move(clip)));
}

std::shared_ptr<const AudioClip> AudioClipLibrary::Find(const std::string& name) const {
    for (const auto& c : clips_) {
        if (c->name() == name) return c;
    }
    return nullptr;
}

std::shared_ptr<const AudioClip> AudioClipLibrary::Get(const std::string& name) const {
    if (auto c = Find(name)) return c;
    throw ContentError("sound '" + name + "' is not in the clip library");
}

void AudioClipLibrary::RequireAll(const std::vector<std::string>& names) const {
    std::string missing;
    for (const auto& n : names) {
        if (Find(n)) continue;
        // Collects the names as 'a', 'b' so that one throw reports them all.
        missing += missing.empty() ? "'" + n + "'" : ", '" + n + "'";
    }
    if (!missing.empty()) throw ContentError("sounds missing from the clip library: " + missing);
}

}  // namespace platform
