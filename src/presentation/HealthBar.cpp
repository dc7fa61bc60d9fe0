#include "presentation/HealthBar.h"

#include <algorithm>

#include "economy/BarScaler.h"
#include "ship/ShipMain.h"
#include "state/StatsHolder.h"

namespace soul {

void HealthBar::OnEnable() {
    instance = this;
    // A layout switched on mid-game shows the health of now, not a full bar.
    if (const ShipMain* ship = ShipMain::instance.get(); ship && started()) DrawBar(ship->health());
}

void HealthBar::OnDisable() {
    if (instance.get() == this) instance.reset();
}

void HealthBar::Start() {
    UpdateHealth();
    if (const ShipMain* ship = ShipMain::instance.get()) DrawBar(ship->health());
}

void HealthBar::UpdateHealth() {
    if (StatsHolder* sh = StatsHolder::instance.get()) maxHealth = sh->GetUpgradeStat("health", 1);
    if (ShipMain* ship = ShipMain::instance.get()) ship->maxHealth = maxHealth;
    if (BarScaler* scaler = bs.get()) scaler->ScaleBars();
}

void HealthBar::DrawBar(float health) {
    // Health 3 of 10 gives 0.3, and 12 of 10 stays at 1; a maximum of zero shows an empty bar
    // instead of dividing by it.
    const float fill = maxHealth > 0.0f ? std::clamp(health / maxHealth, 0.0f, 1.0f) : 0.0f;
    transform().SetLocalScale(platform::vec3(fill, 1.0f, 1.0f));
}

}  // namespace soul
