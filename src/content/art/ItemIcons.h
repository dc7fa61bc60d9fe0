#pragma once

#include <string>
#include <vector>

#include "content/art/NeonGlyph.h"

namespace soul {

/// Bakes a neon glyph for every weapon and upgrade art name the designer tables use (under
/// StatsHolder::WeaponIconKey / UpgradeIconKey); an
/// art name with no drawing of its own gets a plain ring, so a new item still shows.
void BakeItemIcons();
/// What BakeItemIcons bakes, for baking elsewhere (see IconBakery).
std::vector<glyph::Job> ItemIconJobs();

bool HasItemGlyph(const std::string& key);

}  // namespace soul
