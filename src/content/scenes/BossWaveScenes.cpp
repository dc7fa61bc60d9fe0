#include "content/scenes/BossWaveScenes.h"

#include "content/scenes/SectionScenes.h"
#include "platform/core/Core.h"
#include "run/ChapterStartup.h"
#include "run/EventController.h"
#include "run/WaveManager.h"

namespace soul {
namespace {

using namespace platform;

/// Closes the tutorial and makes the boss wave the first the run starts, after the title
/// card.
class StartAtBoss : public Component {
  public:
    void Start() override { StartRoutine(Jump()); }

  private:
    Routine Jump() {
        co_await NextFrame();
        if (ChapterStartup* startup = FindObjectOfType<ChapterStartup>()) {
            startup->CloseTutorial();
            if (startup->tutorial) startup->tutorial->SetActive(false);
        }
        EventController* ec = EventController::instance.get();
        if (ec && ec->wm && !ec->wm->thisRun.empty())
            ec->waveNumber = static_cast<int>(ec->wm->thisRun.size()) - 1;
    }
};

/// The story's chapters; the endless run and purgatory end on no boss.
bool IsStoryChapter(const GameSceneEntry& entry) {
    return entry.name.rfind("Section", 0) == 0;
}

}  // namespace

void AddStartAtBoss(Scene& scene) {
    scene.CreateObject("StartAtBoss").AddComponent<StartAtBoss>();
}

std::string BossWaveSceneName(const std::string& chapterScene) {
    return chapterScene + "Boss";
}

const std::vector<std::string>& BossWaveScenes() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const GameSceneEntry& entry : GameScenes()) {
            if (IsStoryChapter(entry)) out.push_back(BossWaveSceneName(entry.name));
        }
        return out;
    }();
    return names;
}

void RegisterBossWaveScenes(Engine& engine) {
    for (const GameSceneEntry& entry : GameScenes()) {
        if (!IsStoryChapter(entry)) continue;
        engine.RegisterScene(BossWaveSceneName(entry.name), [entry](Scene& scene) {
            BuildGameScene(scene, entry);
            AddStartAtBoss(scene);
        });
    }
}

}  // namespace soul
