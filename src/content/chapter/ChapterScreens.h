#pragma once

#include <string>

namespace platform {
class Animator;
class Button;
class GameObject;
class Scene;
}  // namespace platform

namespace soul {

class ChapterStartup;
class DeathManager;
class PurificationManager;
class PurgatoryEndMessage;

/// The title card of one game scene.
struct ChapterTitle {
    std::string title;
    std::string subtitle;
};

/// The title card of game scene `scene` ("Section1" ... "Endless", "ArcadeMode").
const ChapterTitle& ChapterTitleFor(const std::string& scene);

/// What a game scene's screens are made of, for tests and the scene's own builder.
struct ChapterScreens {
    ChapterStartup& startup;
    DeathManager& death;
    PurificationManager& purification;
    platform::Animator& fader;
    platform::GameObject& tutorial;
    platform::Button& tutorialClose;
    /// The interlude after the heart; only in the purgatory mode.
    PurgatoryEndMessage* purgatoryEnd = nullptr;
};

/// Builds the start, death and chapter-end screens of game scene `scene` and their
/// managers: the black fader, the title card, the tutorial, the death card with the souls
/// tally and its buttons, the chapter's end screen, and in the purgatory mode the score
/// screen and the interlude after the heart. Buttons whose scene does not exist yet are left out.
ChapterScreens BuildChapterScreens(platform::Scene& scene, const std::string& sceneName);

}  // namespace soul
