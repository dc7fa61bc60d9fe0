/*
 * Takes its health points from the upgrade table on every activation and passes them to the ship
 * on contact; without a StatsHolder the last amount stays.
 */
#include "economy/HealthDrop.h"

#include "ship/ShipMain.h"
#include "state/StatsHolder.h"

namespace soul {

void HealthDrop::AdditionalStartFunctions() {
    if (const StatsHolder* stats = StatsHolder::instance.get())
        potency = stats->GetUpgradeStat("healthPotency", 1);
}

void HealthDrop::OnPlayerContact() {
    PlaySound("drink");
    if (ShipMain* sm = ShipMain::instance.get()) sm->RefillHealth(potency);
}

}  // namespace soul
