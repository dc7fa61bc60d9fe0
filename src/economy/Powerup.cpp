/*
 * Removes the power-up after a fixed real-time wait or on the ship's touch, whichever comes first.
 */
#include "economy/Powerup.h"

#include "platform/physics/Collider2D.h"

namespace soul {

using namespace platform;

void Powerup::Start() {
    StartRoutine(Expire());
}

Routine Powerup::Expire() {
    co_await WaitForSecondsRealtime(kLifetime);
    Destroy(gameObject());
}

void Powerup::OnTriggerEnter2D(Collider2D& other) {
    if (other.CompareTag("PLAYER")) Destroy(gameObject());
}

}  // namespace soul
