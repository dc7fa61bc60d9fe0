/*
 * KeepRestLook records the parts' looks during building, and each later OnEnable writes them back,
 * clears the triggers and plays the default state.
 */
#include "content/enemies/AnimatorRestarter.h"

namespace soul {

using namespace platform;

void AnimatorRestarter::KeepRestLook(Transform& part) {
    SpriteRenderer* sprite = part.gameObject().GetComponent<SpriteRenderer>();
    rest_.push_back({&part, part.localScale(), sprite, sprite ? sprite->color.a : 1.0f});
}

void AnimatorRestarter::OnEnable() {
    for (const RestLook& r : rest_) {
        if (r.part) r.part->SetLocalScale(r.scale);
        if (r.sprite) r.sprite->color.a = r.alpha;
    }
    if (!anim || !anim->controller()) return;
    const AnimatorController& c = *anim->controller();
    for (const AnimatorParameter& p : c.parameters()) {
        // Cleared before Play, so a trigger set earlier cannot pull the animator straight out of
        // its default state.
        if (p.type == AnimatorParameterType::Trigger) anim->ResetTrigger(p.name);
    }
    anim->Play(c.states()[static_cast<size_t>(c.defaultState())].name);
}

}  // namespace soul
