#include "content/enemies/ClipCues.h"

#include "enemies/BaseEnemy.h"
#include "ship/ShipMain.h"

namespace soul {

using namespace platform;

void ClipCues::Cue(float index) {
    const int i = static_cast<int>(index);
    if (!source || i < 0 || i >= static_cast<int>(clips.size()) || ShipMain::dead) return;
    // An enemy that has been silenced (the ship's death) stays silent.
    if (const BaseEnemy* e = GetComponent<BaseEnemy>(); e && e->isSilenced()) return;
    source->clip = clips[static_cast<size_t>(i)];
    source->volume = volume;
    source->pitch = Random::Range(0.95f, 1.05f);
    source->Play();
}

void ClipCues::Messages(MessageTable& t) {
    t.on("Cue", &ClipCues::Cue);
}

}  // namespace soul
