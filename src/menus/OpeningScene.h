#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class Animator;
class AudioSource;
class GameObject;
}  // namespace platform

namespace soul {

/// The cabinet room: the intro and its skip, the zoom into the machine in front, entering
/// its screen, and the menu's own game start.
class OpeningScene : public platform::Component {
  public:
    /// Real seconds the screen must be held to skip the intro.
    static constexpr float kSkipHold = 0.75f;

    /// The machine in front: "left" (story) or "right" (purgatory).
    static inline std::string state = "left";

    /// The cabinet camera: bool "skip", triggers "zoom" and "zoomOut".
    platform::Ref<platform::Animator> zoomAnim;
    platform::Ref<platform::AudioSource> music;
    platform::Ref<platform::AudioSource> stinger;
    platform::Ref<platform::GameObject> skiptext;
    platform::Ref<platform::GameObject> arcadeScreen;
    platform::Ref<platform::GameObject> purgatoryScreen;
    platform::Ref<platform::GameObject> UI;
    platform::Ref<platform::GameObject> newGameWarning;
    platform::Ref<platform::GameObject> purgatoryMessage;
    bool allowPurgatory = true;
    float skipCounter = 0.0f;
    bool cinematic = true;

    void EndCinematic();
    void ActivateUI();
    void DeActivateUI();
    void ZoomToScreen();
    /// At the end of the zoom: the machine's mode, its save file and its screen.
    void EnterMachine();
    /// Asks first when a started game would be replaced.
    void OpenWarning();
    void NewGame();
    void CloseWarning();
    void Continue();
    /// At the end of the start zoom: into the loading scene.
    void StartLoad();
    void LoadNewScene(const std::string& newScene);
    void Exit();
    /// A game start has begun its zoom into play: the menu has no way back from here.
    bool startingGame() const { return startingGame_; }

    void Start() override;
    void Update() override;
    void Messages(platform::MessageTable& t) override;

  private:
    /// The back key in the intro ends it (and never quits).
    void SkipByKey();

    bool startingGame_ = false;
};

}  // namespace soul
