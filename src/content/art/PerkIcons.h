#pragma once

#include <string>
#include <vector>

#include "content/art/NeonGlyph.h"
#include "economy/PerkManager.h"

namespace soul {

/// Bakes every perk's icon (its `perkSprite` key) into the sprite library: a neon glyph
/// one world unit across, coloured per perk; a perk with no drawing of its own gets a
/// plain ring with a dot, so a new designer perk still shows something.
void BakePerkIcons(const std::vector<PerkManager::Perk>& perks);
/// What BakePerkIcons bakes, for baking elsewhere (see IconBakery).
std::vector<glyph::Job> PerkIconJobs(const std::vector<PerkManager::Perk>& perks);

/// Names that have a glyph of their own.
bool HasPerkGlyph(const std::string& perkName);

}  // namespace soul
