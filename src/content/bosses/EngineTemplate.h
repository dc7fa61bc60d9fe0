#pragma once

#include <string>
#include <vector>

#include "platform/core/Prefab.h"

namespace soul {

/// The machine boss: a tracked hull with two guns, two fists, pistons, exhaust flames and a
/// glowing core at its front, the one place its shots count. The third chapter's boss wave
/// creates it.
const platform::Prefab& EngineBoss();
/// What the machine leaves when it falls: a small, quick core with claws and two guns.
const platform::Prefab& EngineThirdFormTemplate();
/// The sound-table clips the machine and its third form play; start-up checks they exist.
const std::vector<std::string>& EngineClipNames();

}  // namespace soul
