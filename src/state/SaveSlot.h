#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class GameObject;
class Text;
}  // namespace platform

namespace soul {

/// One save slot of the story menu, bound to its own save file: shows the chapter and the
/// difficulty of a game in progress, or the new-game prompt for an empty file.
class SaveSlot : public platform::Component {
  public:
    std::string statsTag = "SaveData.es3";
    platform::Ref<platform::GameObject> newGameElements;
    platform::Ref<platform::GameObject> continueElements;
    platform::Ref<platform::Text> chapter;
    platform::Ref<platform::Text> difficulty;
    platform::Ref<platform::GameObject> difficultySelector;
    platform::Ref<platform::GameObject> warning;

    /// Reads the slot's own file and shows what it holds.
    void LoadSlot();
    /// Chooses this slot: asks for the difficulty when empty, else continues it.
    void Tapped();
    /// Asks before deleting; only a slot in progress can be deleted.
    void OpenWarning();
    void DeleteSave();

    bool isNewGame() const { return newGame; }

    void Start() override;

  private:
    bool newGame = true;
};

}  // namespace soul
