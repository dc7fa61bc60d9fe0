/*
 * Makes the ship invulnerable for a while and shows a ring round it. Grant adds or extends the
 * component, Start raises the ship's flag, Update counts down, and Release undoes flag and ring,
 * whether the time ran out or the component was destroyed early.
 */
#include "content/pickups/ShipShield.h"

#include <cmath>

#include "platform/render/SpriteFactory.h"
#include "ship/ShipMain.h"

namespace soul {

using namespace platform;

namespace {
constexpr vec4 kBubbleColour{0.45f, 0.8f, 1.0f, 0.85f};
}

void ShipShield::Grant(GameObject& ship, float seconds) {
    ShipShield* shield = ship.GetComponent<ShipShield>();
    if (!shield) {
        shield = &ship.AddComponent<ShipShield>();
        GameObject& ring = ship.scene().CreateObject("ShieldBubble", &ship.transform());
        auto& sr = ring.AddComponent<SpriteRenderer>();
        sr.sprite = &SpriteFactory::Ring(0.85f, 0.07f);
        sr.color = kBubbleColour;
        sr.additive = true;
        sr.sortingOrder = 12;
        shield->bubble = &sr;
    }
    // Takes the longer time instead of adding: 1.5 seconds left and a grant of 4 give 4, not 5.5.
    shield->remaining = std::max(shield->remaining, seconds);
}

void ShipShield::Start() {
    ShipMain* sm = GetComponent<ShipMain>();
    ship_ = sm;
    if (sm && !sm->invinsible) {
        sm->invinsible = true;
        holds_ = true;
    }
}

void ShipShield::Update() {
    remaining -= Time::deltaTime;
    if (bubble) {
        // Hides the ring in the lower half of each 0.2 second step: with 0.35 left it shows, with
        // 0.25 it is hidden.
        const bool flicker = remaining < kWarning && std::fmod(remaining, 0.2f) < 0.1f;
        bubble->SetEnabled(!flicker);
    }
    if (remaining > 0.0f) return;
    Release();
    Destroy(*this);
}

void ShipShield::OnDestroy() {
    Release();
}

void ShipShield::Release() {
    // Update calls this before Destroy, and OnDestroy calls it again, so it must act only once.
    if (released_) return;
    released_ = true;
    if (holds_) {
        if (ShipMain* sm = ship_.get()) sm->invinsible = false;
    }
    if (bubble) Destroy(bubble->gameObject());
}

}  // namespace soul
