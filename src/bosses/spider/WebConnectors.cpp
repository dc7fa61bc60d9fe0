#include "bosses/spider/WebConnectors.h"

#include "bosses/spider/Web.h"
#include "presentation/ParticleHelper.h"
#include "run/GenericPool.h"
#include "run/PoolManager.h"

namespace soul {

using namespace platform;

namespace {

void Burst(const Transform& at, vec4 colour, float size) {
    if (!PoolManager::instance) return;
    GameObject* fx =
        PoolManager::instance->effectPools["explosion"].GetObject(at.position(), at.rotation());
    if (!fx) return;
    if (auto* p = fx->GetComponent<ParticleHelper>()) {
        p->SetColor(colour);
        p->SetSize(vec3(size));
    }
}

}  // namespace

void WebConnectors::CallOnHit(float damage) {
    myHealth -= damage;
    const vec4 colour = myRend ? myRend->color : vec4(1.0f);
    Burst(transform(), colour, 0.6f);
    if (myHealth > 0.0f) return;
    Burst(transform(), colour, 1.0f);
    if (Web* w = myWeb.get()) {
        if (end) w->deathEnd = true;
        w->dead = true;
        if (w->snapSound) w->snapSound->Play();
    }
    gameObject().SetActive(false);
}

void WebConnectors::Messages(MessageTable& t) {
    t.on("CallOnHit", &WebConnectors::CallOnHit);
}

}  // namespace soul
