#include "content/waves/ChapterWaves.h"

#include <functional>
#include <unordered_map>

#include "content/waves/DesignerWaves.h"
#include "content/waves/WaveTemplates.h"
#include "platform/core/Core.h"
#include "run/EventController.h"
#include "run/WaveManager.h"
#include "run/waves/ChargerToTheSide.h"
#include "run/waves/ChaserToTheSide.h"
#include "run/waves/CreeperParty.h"
#include "run/waves/EmptyWave.h"
#include "run/waves/EndlessEnd.h"
#include "run/waves/HeartBossWave.h"
#include "run/waves/MiniBossWave.h"
#include "run/waves/MixedParty.h"
#include "run/waves/MultiPurposeWave.h"
#include "run/waves/RandomWave.h"
#include "run/waves/RunnerCorridor.h"
#include "run/waves/RunnerParty.h"
#include "run/waves/RunnerToTheSide.h"
#include "run/waves/SawParty.h"
#include "run/waves/SheilderWave.h"
#include "run/waves/SnakeBoy.h"
#include "run/waves/TickCreeperParty.h"
#include "run/waves/TickParty.h"

namespace soul {
namespace {

using namespace platform;
using WaveFactory = std::function<BaseWave&(GameObject&, const WavePlan::Wave&)>;

// For wave classes that take nothing of their own from the plan; the entry is ignored here and
// AddWave fills the common fields.
template <class T>
BaseWave& Plain(GameObject& obj, const WavePlan::Wave&) {
    return obj.AddComponent<T>();
}

// Template names are resolved in plan order, so they must be registered before the build. An empty
// list leaves the wave without a mini-boss, a case BuildChapterWaves handles by setting the
// planner's miniBoss to 0.
BaseWave& MiniBoss(GameObject& obj, const WavePlan::Wave& w) {
    auto& wave = obj.AddComponent<MiniBossWave>();
    for (const std::string& name : w.templates) wave.miniBosses.push_back(WaveTemplates::Get(name));
    wave.position = w.position;
    wave.rotation = QuatZ(w.rotation);
    return wave;
}

// Takes the first template alone; the plan parser already rejects a snake wave with more. With
// none, snakeBoy keeps its default.
BaseWave& Snake(GameObject& obj, const WavePlan::Wave& w) {
    auto& wave = obj.AddComponent<SnakeBoy>();
    if (!w.templates.empty()) wave.snakeBoy = WaveTemplates::Get(w.templates.front());
    wave.position = w.position;
    wave.rotation = QuatZ(w.rotation);
    return wave;
}

BaseWave& RandomFromTable(GameObject& obj, const WavePlan::Wave& w) {
    auto& wave = obj.AddComponent<RandomWave>();
    wave.enemies = DesignerWaves::Shipped().enemyTables.at(w.design);
    wave.Endless = w.endless;
    return wave;
}

BaseWave& Designed(GameObject& obj, const WavePlan::Wave& w) {
    auto& wave = obj.AddComponent<MultiPurposeWave>();
    const DesignerWaves::MultiPurpose& d = DesignerWaves::Shipped().multiPurpose.at(w.design);
    wave.roomWidth = d.roomWidth;
    wave.roomHeight = d.roomHeight;
    wave.camSize = d.camSize;
    wave.spawnRoutines = d.spawnRoutines;
    return wave;
}

const std::unordered_map<std::string, WaveFactory>& Factories() {
    static const std::unordered_map<std::string, WaveFactory> factories = {
        {"RunnerToTheSide", Plain<RunnerToTheSide>},
        {"SawParty", Plain<SawParty>},
        {"SheilderWave", Plain<SheilderWave>},
        {"TickParty", Plain<TickParty>},
        {"TickCreeperParty", Plain<TickCreeperParty>},
        {"MixedParty", Plain<MixedParty>},
        {"RunnerParty", Plain<RunnerParty>},
        {"CreeperParty", Plain<CreeperParty>},
        {"RunnerCorridor", Plain<RunnerCorridor>},
        {"ChargerToTheSide", Plain<ChargerToTheSide>},
        {"ChaserToTheSide", Plain<ChaserToTheSide>},
        {"MiniBossWave", MiniBoss},
        {"SnakeBoy", Snake},
        // The heart spawner object comes with the heart boss; until then the trigger finds none.
        {"HeartBossWave", Plain<HeartBossWave>},
        {"EmptyWave", Plain<EmptyWave>},
        {"EndlessEnd", Plain<EndlessEnd>},
        {"RandomWave", RandomFromTable},
        {"MultiPurposeWave", Designed},
    };
    return factories;
}

BaseWave& AddWave(Scene& scene, Transform& parent, const WavePlan::Wave& w) {
    auto it = Factories().find(w.kind);
    // Checked before the object is created, so an unknown kind leaves no empty child in the scene.
    if (it == Factories().end()) throw ContentError("no wave class named '" + w.kind + "'");
    GameObject& obj = scene.CreateObject(w.waveName, &parent);
    BaseWave& wave = it->second(obj, w);
    wave.waveName = w.waveName;
    wave.type = w.type;
    wave.difficultyCapMin = w.difficultyCapMin;
    wave.difficultyCapMax = w.difficultyCapMax;
    wave.chance = w.chance;
    return wave;
}

}  // namespace

ChapterWaves BuildChapterWaves(Scene& scene, const WavePlan& plan) {
    GameObject& root = scene.CreateObject("Waves");
    auto& wm = root.AddComponent<WaveManager>();
    auto& ec = root.AddComponent<EventController>();
    // Planner and sequencer refer to each other, so both components must exist before either link
    // is set.
    wm.ec = &ec;
    ec.wm = &wm;
    wm.difCurve = plan.difCurve;
    wm.minLength = plan.minLength;
    wm.maxLength = plan.maxLength;
    // A mini-boss wave with no template would count an enemy that never comes and stall the
    // run, so the place stays empty until a mini-boss template is registered.
    wm.miniBoss = plan.minibossWave.templates.empty() ? 0 : plan.miniBoss;
    for (const WavePlan::Wave& w : plan.waves)
        wm.waves.emplace_back(&AddWave(scene, root.transform(), w));
    // An empty kind means the plan has no mini-boss wave, and the planner's pointer then keeps its
    // default.
    if (!plan.minibossWave.kind.empty()) {
        wm.minibossWave = &AddWave(scene, root.transform(), plan.minibossWave);
    }
    // Built without a test because a boss wave is required: an empty kind here ends in AddWave's
    // ContentError.
    wm.bossWave = &AddWave(scene, root.transform(), plan.bossWave);
    return {&wm, &ec};
}

}  // namespace soul
