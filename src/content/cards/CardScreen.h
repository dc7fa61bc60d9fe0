#pragma once

#include "economy/UpgradePicker.h"

namespace platform {
class Scene;
class Transform;
}  // namespace platform

namespace soul {

/// The purgatory cards read from the shipped tables, checked against the weapon, upgrade and
/// perk tables and the purgatory run's length; read once.
const UpgradePicker::Table& ShippedCardTable();

/// What the purgatory scene adds for its cards (its perk registry holds the curses): the
/// arcade pause with the card screen (three cards, coloured per kind of pause), and the
/// HUD's bar of curse icons under `hudCanvas`.
void AddPurgatoryCards(platform::Scene& scene, platform::Transform& hudCanvas);

}  // namespace soul
