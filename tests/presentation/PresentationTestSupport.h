#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioTestSupport.h"

namespace soul::test {

/// A quiet mono clip named `name`, `seconds` long.
inline std::shared_ptr<const platform::AudioClip> NamedClip(const std::string& name,
                                                            float seconds) {
    const auto sine = SineClip(seconds, 330.0f, 0.2f);
    return platform::AudioClip::Create(name, sine->data(), 1, sine->frequency());
}

}  // namespace soul::test
