#pragma once

#include <string>

namespace soul {

/// Bakes a neon glyph for every weapon and upgrade art name the designer tables use (under
/// StatsHolder::WeaponIconKey / UpgradeIconKey); an
/// art name with no drawing of its own gets a plain ring, so a new item still shows.
void BakeItemIcons();

bool HasItemGlyph(const std::string& key);

}  // namespace soul
