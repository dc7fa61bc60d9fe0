/*
 * Starts one routine that takes pickups from the object pools at a steady real-time pace and
 * flings them along their up direction. Throw reports whether the pool gave anything, and only the
 * coin result decides if the burst goes on.
 */
#include "economy/PickupDropper.h"

#include "platform/physics/Rigidbody2D.h"
#include "run/PoolManager.h"

namespace soul {

using namespace platform;

void PickupDropper::Start() {
    StartRoutine(Burst());
}

bool PickupDropper::Throw(const char* pool, int minSpeed, int maxSpeed) {
    PoolManager* pools = PoolManager::instance.get();
    if (!pools) return false;
    GameObject* item = pools->pools[pool].GetObject(transform().position(), transform().rotation());
    if (!item) return false;
    const float speed = static_cast<float>(Random::RangeInt(minSpeed, maxSpeed));
    // Replaces whatever velocity the item had when it left the pool.
    if (auto* body = item->GetComponent<Rigidbody2D>())
        body->SetVelocity(vec2(item->transform().up()) * speed);
    return true;
}

Routine PickupDropper::Burst() {
    for (int i = 0; i < kCoins; ++i) {
        // Three steps with one of each kind make three health and three ammunition pickups. Their
        // results are ignored, so an empty pool of either does not stop the coins.
        if (i == 25 || i == 50 || i == 75) {
            Throw("health", 40, 79);
            Throw("ammo", 40, 79);
        }
        // A dry coin pool ends the burst: it gives what it has and never waits for more.
        if (!Throw("coins", 0, 79)) co_return;
        co_await WaitForSecondsRealtime(kInterval);
    }
}

}  // namespace soul
