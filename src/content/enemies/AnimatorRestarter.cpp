#include "content/enemies/AnimatorRestarter.h"

namespace soul {

void AnimatorRestarter::OnEnable() {
    if (!anim || !anim->controller()) return;
    const platform::AnimatorController& c = *anim->controller();
    for (const platform::AnimatorParameter& p : c.parameters()) {
        if (p.type == platform::AnimatorParameterType::Trigger) anim->ResetTrigger(p.name);
    }
    anim->Play(c.states()[static_cast<size_t>(c.defaultState())].name);
}

}  // namespace soul
