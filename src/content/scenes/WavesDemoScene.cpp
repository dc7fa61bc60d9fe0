#include "content/scenes/WavesDemoScene.h"

#include <string>
#include <vector>

#include "bosses/spider/Web.h"
#include "content/pools/PoolRegistry.h"
#include "content/scenes/GameSceneSkeleton.h"
#include "content/waves/ChapterWaves.h"
#include "content/waves/HazardContent.h"
#include "content/waves/WavePlan.h"
#include "platform/core/Core.h"
#include "platform/render/SpriteFactory.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "run/BaseWave.h"
#include "run/EnemyManager.h"
#include "run/HoleSpawner.h"
#include "run/MutatorManager.h"
#include "run/WaveManager.h"
#include "run/mutators/BaseMutator.h"
#include "run/waves/RandomWave.h"
#include "ship/ShipMain.h"

namespace soul {
namespace {

using namespace platform;

/// Enough that no wave of the show ends by kills: the cycler moves on by time.
constexpr int kNeverEnds = 1000;

/// Plays one stage after another, each for `stageSeconds` of real time (a gripped ship slows
/// the game down, and the show goes on all the same).
class WaveCycler : public Component {
  public:
    struct Stage {
        std::string label;
        Ref<BaseWave> wave;  // none for the hole stage
    };
    std::vector<Stage> stages;
    std::vector<Ref<BaseMutator>> mutators;
    Ref<GameObject> hole;
    Ref<Text> label;
    float stageSeconds = 12.0f;
    int difficulty = 8;

    void Start() override { StartRoutine(Cycle()); }
    void Update() override {
        // For looking: the ship survives whatever the stage throws at it.
        if (ShipMain* ship = ShipMain::instance.get()) ship->invinsible = true;
    }

  private:
    Routine Cycle() {
        for (size_t i = 0;; i = (i + 1) % stages.size()) {
            Clear();
            const Stage& stage = stages[i];
            BaseMutator* mutator = mutators.empty() ? nullptr : mutators[i % mutators.size()].get();
            std::string text = stage.label;
            if (stage.wave) {
                stage.wave->StartWave(difficulty);
                if (mutator) {
                    mutator->StartMutator();
                    text += "  +  " + mutator->mutatorName;
                }
            } else if (hole) {
                hole->SetActive(true);
            }
            if (label) label->text = text;
            co_await WaitForSecondsRealtime(stage.wave ? stageSeconds : 2 * stageSeconds);
        }
    }

    void Clear() {
        if (hole) hole->SetActive(false);
        for (Web* web : FindObjectsOfType<Web>()) web->gameObject().SetActive(false);
        if (EnemyManager* reg = EnemyManager::instance.get()) {
            reg->KillAll();
            reg->enemyCounter = kNeverEnds;
        }
    }
};

WavePlan::Wave Entry(const std::string& kind, const std::string& design = "",
                     bool endless = false) {
    WavePlan::Wave w;
    w.kind = kind;
    w.waveName = design.empty() ? kind : kind + " (" + design + ")";
    w.type = "show";
    w.design = design;
    w.endless = endless;
    return w;
}

}  // namespace

void BuildWavesDemoScene(Scene& scene) {
    BuildGameSceneSkeleton(scene, 1, "Section1");
    // The waves ride a plan of their own, never rolled: the cycler starts them.
    WavePlan plan;
    plan.scene = "WavesDemo";
    for (const char* kind : {"RunnerToTheSide", "SawParty", "SheilderWave", "TickParty",
                             "TickCreeperParty", "MixedParty", "RunnerParty", "CreeperParty",
                             "RunnerCorridor", "ChargerToTheSide", "ChaserToTheSide"})
        plan.waves.push_back(Entry(kind));
    plan.waves.push_back(Entry("RandomWave", "chapter"));
    plan.waves.push_back(Entry("RandomWave", "endless", true));
    plan.waves.push_back(Entry("MultiPurposeWave", "pincer"));
    plan.waves.push_back(Entry("MultiPurposeWave", "rain"));
    plan.bossWave = Entry("EmptyWave");
    ChapterWaves built = BuildChapterWaves(scene, plan);
    SpawningParts spawning = BuildSpawning(scene);
    spawning.enemies.enemyCounter = kNeverEnds;
    MutatorManager& mutators = BuildMutators(scene);

    GameObject& holeObj = scene.CreateObject("Hole");
    holeObj.transform().SetPosition(vec3(6.0f, 3.0f, 0.0f));
    auto& rim = holeObj.AddComponent<SpriteRenderer>();
    rim.sprite = &SpriteFactory::Ring(1.1f, 0.12f);
    rim.color = vec4(0.75f, 0.4f, 1.0f, 1.0f);
    rim.additive = true;
    GameObject& dark = scene.CreateObject("Dark", &holeObj.transform());
    auto& pit = dark.AddComponent<SpriteRenderer>();
    pit.sprite = &SpriteFactory::Circle(1.0f);
    pit.color = vec4(0.02f, 0.0f, 0.05f, 1.0f);
    pit.sortingOrder = -1;
    auto& hole = holeObj.AddComponent<HoleSpawner>();
    hole.spawnTimer = 0.0f;  // the show's first hole spawn after 6 s, not 18
    holeObj.SetActive(false);

    GameObject& ui = scene.CreateObject("Waves label");
    auto& canvas = ui.AddComponent<Canvas>();
    canvas.sortingOrder = 50;
    GameObject& labelObj = scene.CreateObject("Label", &ui.transform());
    auto& rt = labelObj.AddComponent<RectTransform>();
    rt.anchorMin = rt.anchorMax = vec2(0.5f, 1.0f);
    rt.anchoredPosition = vec2(0.0f, -110.0f);
    rt.sizeDelta = vec2(1000.0f, 50.0f);
    auto& text = labelObj.AddComponent<Text>();
    text.fontSize = 30;
    text.fontStyle = FontStyle::Bold;
    text.alignment = TextAnchor::MiddleCenter;
    text.color = vec4(0.9f, 0.95f, 1.0f, 0.95f);

    auto& cycler = scene.CreateObject("WaveCycler").AddComponent<WaveCycler>();
    for (const Ref<BaseWave>& w : built.planner->waves) cycler.stages.push_back({w->waveName, w});
    cycler.stages.push_back({"HoleSpawner", {}});
    cycler.mutators = mutators.mutators;
    cycler.hole = &holeObj;
    cycler.label = &text;
}

}  // namespace soul
