#pragma once

#include <string>

#include "support/SceneFixture.h"

namespace soul::test {

/// Readies `fx` as the program does before its first scene: the source tree's assets, saves
/// in `saveFolder`, silent audio and every registered scene of the game.
void StartGameContent(SceneFixture& fx, const std::string& saveFolder);

}  // namespace soul::test
