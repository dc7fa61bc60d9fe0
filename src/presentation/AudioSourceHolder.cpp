/*
 * Gives each named clip a source on this object and plays clips by name. Register does the setup
 * once, from Start or the first PlayClip, and stores positions in refs, so the order of refs must
 * not change afterwards.
 */
#include "presentation/AudioSourceHolder.h"

namespace soul {

using namespace platform;

void AudioSourceHolder::Start() {
    Register();
}

void AudioSourceHolder::Register() {
    if (registered_) return;
    registered_ = true;
    for (size_t i = 0; i < refs.size(); ++i) {
        AudioReference& r = refs[i];
        auto& src = gameObject().AddComponent<AudioSource>();
        src.clip = r.clip;
        src.volume = r.volume;
        src.pitch = r.pitch;
        src.loop = false;
        src.playOnAwake = false;
        r.source = &src;
        // emplace leaves an existing name alone, which is how the first reference wins.
        audioDict.emplace(r.clipName, i);
    }
}

void AudioSourceHolder::PlayClip(const std::string& clip) {
    // A caller on the holder's first frame may come before its Start.
    Register();
    const auto it = audioDict.find(clip);
    if (it == audioDict.end()) {
        throw ContentError("'" + gameObject().name + "' holds no sound '" + clip + "'");
    }
    if (AudioSource* src = refs[it->second].source.get()) src->Play();
}

}  // namespace soul
