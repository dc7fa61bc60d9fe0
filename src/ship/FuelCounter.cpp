#include "ship/FuelCounter.h"

#include <algorithm>

#include "economy/BarScaler.h"
#include "state/StatsHolder.h"

namespace soul {

using namespace platform;

void FuelCounter::OnEnable() {
    instance = this;
}

void FuelCounter::OnDisable() {
    if (instance.get() == this) instance.reset();
}

void FuelCounter::Start() {
    UpdateFuel();
}

void FuelCounter::UpdateFuel() {
    if (const StatsHolder* sh = StatsHolder::instance.get())
        maxFuel = fuelCounter = sh->GetUpgradeStat("fuel", 1);
    if (BarScaler* scaler = bs.get()) scaler->ScaleBars();
}

bool FuelCounter::UseFuel(float amount) {
    // This may dip below zero until Update clamps it. While recharge is set, the refill cancels a
    // draw of 1.
    fuelCounter -= Time::unscaledDeltaTime * amount;
    return fuelCounter > 0.0f;
}

void FuelCounter::Recharge() {
    fuelCounter = std::min(fuelCounter + Time::unscaledDeltaTime, maxFuel);
}

void FuelCounter::Update() {
    if (recharge) Recharge();
    fuelCounter = std::clamp(fuelCounter, 0.0f, maxFuel);
    const bool empty = fuelCounter <= 0.0f || maxFuel <= 0.0f;
    transform().SetLocalScale(empty ? vec3(1, 0, 1) : vec3(fuelCounter / maxFuel, 1, 1));
}

}  // namespace soul
