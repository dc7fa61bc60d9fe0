/*
 * Takes its refill share from the upgrade table on every activation and passes it to the ship on
 * contact; without a StatsHolder the last share stays.
 */
#include "economy/AmmoDrop.h"

#include "ship/ShipMain.h"
#include "state/StatsHolder.h"

namespace soul {

void AmmoDrop::AdditionalStartFunctions() {
    if (const StatsHolder* stats = StatsHolder::instance.get())
        refill = stats->GetUpgradeStat("ammoPotency", 1);
}

void AmmoDrop::OnPlayerContact() {
    PlaySound("cock");
    if (ShipMain* sm = ShipMain::instance.get()) sm->RefillWeapons(refill);
}

}  // namespace soul
