#pragma once

#include <gtest/gtest.h>

#include <string>

#include "support/SceneFixture.h"

namespace soul::test {

/// Readies `fx` as the program does before its first scene: the source tree's assets, saves
/// in `saveFolder`, silent audio and every registered scene of the game.
void StartGameContent(SceneFixture& fx, const std::string& saveFolder);

/// The above, then the first chapter opened through the loading card as a new player meets
/// it, with its tutorial closed by a tap on GOT IT.
::testing::AssertionResult EnterFirstChapter(SceneFixture& fx, const std::string& saveFolder);

}  // namespace soul::test
