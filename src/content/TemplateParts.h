#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/audio/AudioClipLibrary.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Core.h"

namespace soul::parts {

/// A keyframed curve, written inline in a clip.
inline platform::AnimationCurve Keys(std::vector<platform::Keyframe> keys) {
    return platform::AnimationCurve(std::move(keys));
}

/// One value held for the whole of a clip's `length`.
inline platform::AnimationCurve Hold(float length, float value) {
    return platform::AnimationCurve::Constant(0.0f, length, value);
}

/// A synthesized clip by its sound-table name; null when it is not registered.
inline std::shared_ptr<const platform::AudioClip> Clip(const std::string& name) {
    return platform::AudioClipLibrary::shared().Find(name);
}

/// A sound source on `obj` that plays through the effects group.
inline platform::AudioSource& Source(platform::GameObject& obj, float volume = 0.6f) {
    auto& src = obj.AddComponent<platform::AudioSource>();
    src.outputAudioMixerGroup = platform::AudioMixer::main().FindGroup("sfx");
    src.volume = volume;
    return src;
}

}  // namespace soul::parts
