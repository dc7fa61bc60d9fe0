/*
 * Advances a scene's particle systems by game time in the Particles phase and submits their
 * particles as sprites when the frame is drawn. The listed_ flag of a system tells whether some
 * service holds it, so it has to change together with the list. Systems that are gone, switched
 * off or moved to another scene leave the list during the phase, and a moved one still switched on
 * is handed to its new scene's service.
 */
#include "platform/effects/ParticleService.h"

#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/effects/ParticleSystem.h"
#include "platform/render/Renderer2D.h"
#include "platform/render/SortingLayers.h"
#include "platform/render/SpriteFactory.h"
#include "platform/render/SpriteLibrary.h"

namespace platform {

ParticleService::~ParticleService() {
    // Systems moved to another scene (DontDestroyOnLoad) outlive this one.
    for (const Ref<ParticleSystem>& ref : systems_) {
        ParticleSystem* s = ref.get();
        if (!s) continue;
        // OnEnable skips a system whose flag is set, so leaving it set would keep the system from
        // being listed again.
        s->listed_ = false;
        if (&s->gameObject().scene() != scene_ && s->isActiveAndEnabled()) {
            s->gameObject().scene().Service<ParticleService>().Add(*s);
        }
    }
}

void ParticleService::Add(ParticleSystem& system) {
    system.listed_ = true;
    // Seeded once, by the first service to list it, so a system keeps its random sequence when it
    // changes scene or is switched off and on. Seeds run 1, 2, 3 in the order of listing.
    if (!system.seeded_) {
        system.seeded_ = true;
        system.random_.Seed(nextSeed_++);
    }
    systems_.emplace_back(&system);
}

namespace {

// Particles are drawn as sprites submitted for this frame only.
void SubmitParticles(const ParticleSystem& s) {
    if (s.particleCount() == 0) return;
    const Sprite* sprite = s.spriteKey.empty() ? nullptr : SpriteLibrary::Get().Find(s.spriteKey);
    // Used for an empty key and also for one the library does not find.
    if (!sprite) sprite = &SpriteFactory::Glow(0.5f);
    const glm::mat4 toWorld = s.particleToWorld();
    DrawItem item;
    item.sprite = sprite;
    item.additive = s.additive;
    item.sortingLayer = SortingLayers::IndexOf(s.sortingLayer);
    item.sortingOrder = s.sortingOrder;
    for (const Particle& p : s.particles()) {
        item.position = vec2(toWorld * vec4(p.position, 1.0f));
        item.rotation = p.rotation;
        item.size = vec2(p.size);
        item.color = p.color;
        Renderer2D::Submit(item);
    }
}

bool DrawingThisFrame() {
    const Renderer2D* r = Renderer2D::current();
    return r && (!r->drawOnlyCaptures || r->capturePending());
}

}  // namespace

void ParticleService::OnPhase(FramePhase phase) {
    if (phase != FramePhase::Particles) return;
    // Decides drawing alone; the systems are simulated either way, so their state does not depend
    // on it.
    const bool draw = DrawingThisFrame();
    const size_t n = systems_.size();
    bool holes = false;
    for (size_t i = 0; i < n; ++i) {
        ParticleSystem* s = systems_[i].get();
        if (s && s->isActiveAndEnabled() && &s->gameObject().scene() == scene_) {
            s->Simulate(Time::deltaTime);
            if (draw) SubmitParticles(*s);
            continue;
        }
        holes = true;
        // Emptied rather than erased, so the indices of this loop stay valid; the holes are swept
        // out after it.
        systems_[i].reset();
        if (!s) continue;
        s->listed_ = false;
        if (s->isActiveAndEnabled()) s->gameObject().scene().Service<ParticleService>().Add(*s);
    }
    if (holes) std::erase_if(systems_, [](const Ref<ParticleSystem>& r) { return !r; });
}

int ParticleService::liveParticleCount() const {
    int total = 0;
    for (const Ref<ParticleSystem>& ref : systems_) {
        // A system switched off since the last phase is still in the list, so it is filtered out
        // here.
        if (const ParticleSystem* s = ref.get(); s && s->isActiveAndEnabled()) {
            total += s->particleCount();
        }
    }
    return total;
}

std::vector<ParticleSystem*> ParticleService::liveSystems() const {
    std::vector<ParticleSystem*> out;
    for (const Ref<ParticleSystem>& ref : systems_) {
        if (ParticleSystem* s = ref.get(); s && s->isActiveAndEnabled()) out.push_back(s);
    }
    return out;
}

}  // namespace platform
