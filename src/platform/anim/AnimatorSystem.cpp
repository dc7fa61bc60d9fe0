/*
 * Ticks a scene's animators in the Animate phase from a list of references. Add appends an
 * animator and sets its listed_ flag. OnPhase drops entries that are gone, switched off or in
 * another scene, clears the flag, and hands an enabled one to its present scene's system.
 */
#include "platform/anim/AnimatorSystem.h"

#include "platform/anim/Animator.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"

namespace platform {

AnimatorSystem::~AnimatorSystem() {
    // Animators moved to another scene (DontDestroyOnLoad) outlive this one.
    for (const Ref<Animator>& ref : animators_) {
        Animator* a = ref.get();
        if (!a) continue;
        a->listed_ = false;
        if (&a->gameObject().scene() != scene_ && a->isActiveAndEnabled()) {
            a->gameObject().scene().Service<AnimatorSystem>().Add(*a);
        }
    }
}

void AnimatorSystem::Add(Animator& animator) {
    animator.listed_ = true;
    animators_.emplace_back(&animator);
}

void AnimatorSystem::OnPhase(FramePhase phase) {
    if (phase != FramePhase::Animate) return;
    // Animators switched on by an event join here and run from the next frame.
    const size_t n = animators_.size();
    bool holes = false;
    for (size_t i = 0; i < n; ++i) {
        // Fetched by index on each pass, because an Add during a Tick may reallocate the vector.
        Animator* a = animators_[i].get();
        if (a && a->isActiveAndEnabled() && &a->gameObject().scene() == scene_) {
            a->Tick(a->updateMode == AnimatorUpdateMode::UnscaledTime ? Time::unscaledDeltaTime
                                                                      : Time::deltaTime);
            continue;
        }
        holes = true;
        // Only emptied here; erasing waits until after the loop so that the indexes below n stay
        // valid.
        animators_[i].reset();
        if (!a) continue;
        a->listed_ = false;
        if (a->isActiveAndEnabled()) a->gameObject().scene().Service<AnimatorSystem>().Add(*a);
    }
    if (holes) std::erase_if(animators_, [](const Ref<Animator>& r) { return !r; });
}

}  // namespace platform
