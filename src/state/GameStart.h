#pragma once

namespace soul {

/// The scene every start of play goes through; it opens the game scene.
inline constexpr const char* kLoadingScene = "LoadingScreen";

/// Starts play with the persistent state as it is: the next chapter shows its title, and the
/// loading scene opens on the next frame.
void StartGame();

}  // namespace soul
