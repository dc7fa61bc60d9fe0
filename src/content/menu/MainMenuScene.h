#pragma once

namespace platform {
class Scene;
}

namespace soul {

/// The project page the menu's web button opens.
inline constexpr const char* kProjectPage = "https://soularcade.github.io";

/// "MainMenu": the neon room with the story and purgatory cabinets, the intro, the zoom into a
/// cabinet's screen, the story screen's save slots and the purgatory screen.
void BuildMainMenuScene(platform::Scene& scene);

/// The clips the menu plays, checked at start-up (a ContentError names a missing one).
void CheckMainMenuContent();

}  // namespace soul
