#pragma once

#include <string>
#include <vector>

#include "platform/core/Prefab.h"

namespace soul {

// The armoured enemies, named after their enemy pools and type words, and the hazards that
// scenes and bosses place.

/// A steel-blue armoured shell behind a lance, with a lit orange core at its back: the core
/// is the weak point; the lance and the front plate only spark.
const platform::Prefab& ImpalerTemplate();
/// A chrome walker with red-hot shoulder joints and core: its body shrugs off every shot. It
/// punches with its right fist, lobs grenades from its left tube and fires a beam from its
/// eye after a flickering red warning line.
const platform::Prefab& LauncherTemplate();
/// A pale, wobbling cell with a glowing nucleus that swells and bursts enemies out.
const platform::Prefab& WhiteBloodCellTemplate();
/// A green acid pod whose nozzle swells and glows before every spit.
const platform::Prefab& AcidShooterTemplate();
/// A violet ring that stops the ship's shots and fades with each one, whole again soon after.
const platform::Prefab& CircSheildTemplate();

/// The armoured enemies and then the hazards, in the order the bestiary shows them.
const std::vector<const platform::Prefab*>& ArmouredTemplates();
/// The sound-table clips these templates play that no other list names; start-up checks
/// they exist.
const std::vector<std::string>& ArmouredClipNames();

}  // namespace soul
