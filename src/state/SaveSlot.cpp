#include "state/SaveSlot.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/store/SaveStore.h"
#include "platform/ui/Text.h"
#include "state/GameStart.h"
#include "state/StatsHolder.h"

namespace soul {

using platform::SaveStore;

namespace {

void Show(const platform::Ref<platform::GameObject>& obj, bool on) {
    if (obj) obj->SetActive(on);
}

// The persistent state follows the slot it now names: anything saved later (a quit, a pause)
// goes to this slot's file, so it must hold this slot's own values and never another's.
void SelectSlotFile(const std::string& tag) {
    StatsHolder& stats = *StatsHolder::instance;
    stats.statsTag = tag;
    stats.LoadData(tag);
}

}  // namespace

void SaveSlot::Start() {
    LoadSlot();
}

void SaveSlot::LoadSlot() {
    const bool inProgress = SaveStore::Load("started", false, statsTag) ||
                            SaveStore::Load("soulsBanked", 0, statsTag) != 0 ||
                            SaveStore::Load("chapter", 1, statsTag) > 1;
    if (inProgress) {
        // As the game would play the file: an out-of-range value is shown brought into range
        // (loading the slot reports it).
        const int saved = std::clamp(SaveStore::Load("chapter", 1, statsTag),
                                     StatsHolder::kFirstChapter, StatsHolder::kLastChapter);
        if (chapter) chapter->text = "Chapter " + std::to_string(saved);
        const std::string word = SaveStore::Load("difficulty", "medium", statsTag);
        if (difficulty) difficulty->text = StatsHolder::IsDifficulty(word) ? word : "medium";
    }
    Show(continueElements, inProgress);
    Show(newGameElements, !inProgress);
    newGame = !inProgress;
}

void SaveSlot::Tapped() {
    SelectSlotFile(statsTag);
    if (newGame) {
        Show(difficultySelector, true);
        return;
    }
    StartGame();
}

void SaveSlot::OpenWarning() {
    if (newGame) return;
    SelectSlotFile(statsTag);
    Show(warning, true);
}

void SaveSlot::DeleteSave() {
    LoadSlot();
    Show(warning, false);
}

}  // namespace soul
