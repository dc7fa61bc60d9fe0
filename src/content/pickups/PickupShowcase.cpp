/*
 * Runs an endless demo loop on one director object. Each turn lays a row of pooled pickups,
 * creates a spinning treasure chest with a PickupDropper, waits seven seconds and destroys the
 * chest. The row comes from PoolManager, so the scene needs one with pools named coins, ammo and
 * health.
 */
#include "content/pickups/PickupShowcase.h"

#include <string>

#include "content/pickups/PowerUpTemplates.h"
#include "economy/BaseCollectable.h"
#include "economy/CoinScript.h"
#include "economy/PickupDropper.h"
#include "platform/core/Core.h"
#include "presentation/SimpleRotator.h"
#include "run/PoolManager.h"

namespace soul {
namespace {

using namespace platform;

constexpr float kCycle = 7.0f;
/// Rolls a showcase coin may take to reach its tier; the shipped luck makes a dime rare.
constexpr int kTierTries = 400;

class PickupShowcaseDirector : public Component {
  public:
    void Start() override { StartRoutine(Show()); }

  private:
    // Takes an item from the named pool and places it at `at` without rotation. Returns null when
    // there is no PoolManager or the pool hands out nothing, and LayRow then leaves that place
    // empty.
    GameObject* Lay(const char* pool, vec2 at) {
        PoolManager* pools = PoolManager::instance.get();
        if (!pools) return nullptr;
        GameObject* item = pools->pools[pool].GetObject(vec3(at, 0.0f), quat(1, 0, 0, 0));
        if (item) {
            // Pooled items are used again, so speed left from an earlier use would carry this one
            // out of the row.
            if (auto* pickup = item->GetComponent<BaseCollectable>())
                if (pickup->myRB) pickup->myRB->SetVelocity(vec2(0.0f));
        }
        return item;
    }

    void LayRow() {
        const char* tiers[] = {"penny", "nickel", "dime"};
        for (int i = 0; i < 3; ++i) {
            GameObject* item = Lay("coins", {-3.0f + 1.2f * static_cast<float>(i), 4.3f});
            auto* coin = item ? item->GetComponent<CoinScript>() : nullptr;
            // Re-rolls with the player's own luck until the coin shows its tier.
            for (int t = 0; coin && coin->coinType != tiers[i] && t < kTierTries; ++t) {
                // A coin below its slot's tier, such as a penny in the dime slot, rolls for an
                // upgrade. A coin past it, such as a dime in the nickel slot, goes through
                // AdditionalStartFunctions instead.
                const bool climb =
                    (coin->coinType == "penny" && i > 0) || (coin->coinType == "nickel" && i == 2);
                if (climb)
                    coin->RollUpgrade();
                else
                    coin->AdditionalStartFunctions();
            }
        }
        Lay("ammo", {1.2f, 4.3f});
        Lay("health", {2.6f, 4.3f});
    }

    Routine Show() {
        co_await NextFrame();  // the pools fill on the first frame
        for (;;) {
            LayRow();
            GameObject& chest = SceneManager::GetActiveScene().CreateObject("Treasure");
            // A turning chest sprays its burst in a spiral.
            chest.transform().SetPosition(vec3(-4.0f, -1.5f, 0.0f));
            chest.transform().SetEulerZ(Random::Range(0.0f, 360.0f));
            auto& spin = chest.AddComponent<SimpleRotator>();
            spin.Speed = 140.0f;
            spin.RotateAbout = vec3(0.0f, 0.0f, 1.0f);
            chest.AddComponent<PickupDropper>();
            co_await WaitForSeconds(kCycle);
            // Without this the loop would add one more chest every seven seconds.
            Destroy(chest);
        }
    }
};

}  // namespace

void AddPickupShowcase(Scene& scene) {
    scene.CreateObject("PickupShowcase").AddComponent<PickupShowcaseDirector>();
    AddPowerUpSpawner(scene);
}

}  // namespace soul
