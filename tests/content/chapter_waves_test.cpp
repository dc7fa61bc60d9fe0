#include <gtest/gtest.h>

#include <set>

#include "content/scenes/GameSceneSkeleton.h"
#include "content/waves/ChapterWaves.h"
#include "content/waves/DesignerWaves.h"
#include "content/waves/WavePlan.h"
#include "content/waves/WaveTemplates.h"
#include "platform/core/Core.h"
#include "platform/store/StartSaveStore.h"
#include "platform/store/TempFolder.h"
#include "presentation/CamController.h"
#include "run/BaseWave.h"
#include "run/EventController.h"
#include "run/GameChanger.h"
#include "run/RecordingWaveLinks.h"
#include "run/WaveManager.h"
#include "run/waves/MiniBossWave.h"
#include "run/waves/MultiPurposeWave.h"
#include "run/waves/RandomWave.h"
#include "state/StatsHolder.h"
#include "support/SceneFixture.h"

namespace {

using namespace platform;
using namespace soul;
using soul::test::RecordingWaveLinks;
using soul::test::SceneFixture;

const std::string kData = std::string(SOUL_SOURCE_ASSETS) + "/data";

TEST(ChapterWavesTest, EveryShippedPlanLoadsAndCoversEveryDifficultyItCanRoll) {
    for (const std::string& scene : WavePlan::Scenes()) {
        SCOPED_TRACE(scene);
        const WavePlan plan = WavePlan::Load(kData, scene);  // throws on any fault
        EXPECT_TRUE(plan.UncoveredDifficulties().empty());
        EXPECT_GE(plan.lowestDifficulty(), 0);
        EXPECT_GE(plan.highestDifficulty(), WavePlan::kMaxCurse);
        EXPECT_GT(plan.maxLength, 0);
        EXPECT_FALSE(plan.bossWave.kind.empty());
        if (plan.miniBoss != 0) {
            // miniBoss is a place in the run counted from 1, with 0 for none. A run has its drawn
            // length plus two entries and the boss takes the last, so at a drawn length of
            // minLength the last place before the boss is minLength + 1.
            EXPECT_LE(plan.miniBoss, plan.minLength + 1) << "the mini-boss is in every run";
        }
        // A rising curve: no wave index is easier than the one before.
        for (int i = 1; i < plan.maxLength; ++i) {
            // Equal neighbours pass, so a curve may stay flat; the 1e-4 only absorbs rounding in
            // the evaluation.
            EXPECT_GE(plan.difCurve.Evaluate(static_cast<float>(i)),
                      plan.difCurve.Evaluate(static_cast<float>(i - 1)) - 1e-4f)
                << "index " << i;
        }
    }
}

TEST(ChapterWavesTest, ChaptersGetHarderFromOneToTheNext) {
    int previous = -1;
    for (const char* scene : {"Section1", "Section2", "Section3", "Section4", "Section5"}) {
        const WavePlan plan = WavePlan::Load(kData, scene);
        // Only the opening difficulty is compared, after rounding to a whole number. Curves that
        // open at 2.6 and 3.2 both give 3 and would fail, although the raw values rise.
        const int first = RoundHalfEven(plan.difCurve.Evaluate(0));
        EXPECT_GT(first, previous) << scene;
        previous = first;
    }
}

TEST(ChapterWavesTest, FaultyPlansNameWhatIsWrong) {
    const std::string good = R"({"difCurve": [{"time": 0, "value": 1}], "minLength": 2,
        "maxLength": 3, "waves": [{"kind": "RunnerToTheSide", "difficultyCapMin": 0,
        "difficultyCapMax": 999, "chance": 1}], "bossWave": {"kind": "SnakeBoy"}})";
    EXPECT_NO_THROW(WavePlan::Parse(good, "Good"));
    struct Case {
        std::string json;
        std::string says;
    };
    const std::vector<Case> cases = {
        {"not json", "waves/Bad.json: is not valid JSON (line 1, column 2)"},
        {R"({"minLength": 1, "maxLength": 2, "waves": [], "bossWave": {"kind": "SnakeBoy"}})",
         "waves/Bad.json: difCurve: missing"},
        {R"({"difCurve": [{"time": 0, "value": 1}], "minLength": 1, "maxLength": 2,
            "waves": [{"kind": "RunnerToTheSyde", "difficultyCapMin": 0, "difficultyCapMax": 999,
            "chance": 1}], "bossWave": {"kind": "SnakeBoy"}})",
         "waves/Bad.json: wave 1: kind: no wave class named 'RunnerToTheSyde'"},
        {R"({"difCurve": [{"time": 0, "value": 1}], "minLength": 1, "maxLength": 2,
            "waves": [{"kind": "RunnerToTheSide", "difficultyCapMin": 0, "difficultyCapMax": 50,
            "chance": 1}], "bossWave": {"kind": "SnakeBoy"}})",
         "waves/Bad.json: waves: no classic wave allows difficulty 51, 52"},
        {R"({"difCurve": [{"time": 0, "value": 1}], "minLength": 1, "maxLength": 2,
            "waves": [{"kind": "RunnerToTheSide", "difficultyCapMin": 0, "difficultyCapMax": 999,
            "chance": 0}], "bossWave": {"kind": "SnakeBoy"}})",
         "no classic wave allows difficulty 1"},
        {R"({"difCurve": [{"time": 0, "value": 1}], "minLength": 1, "maxLength": 2,
            "waves": [], "miniBoss": 1, "bossWave": {"kind": "SnakeBoy"}})",
         "waves/Bad.json: minibossWave: missing while miniBoss places one"},
        {R"({"difCurve": [{"time": 0, "value": 1}], "minLength": 3, "maxLength": 3,
            "waves": [], "bossWave": {"kind": "SnakeBoy"}})",
         "waves/Bad.json: minLength: is above maxLength - 1"},
        {R"({"difCurve": [{"time": 0, "value": 1}], "minLength": 0, "maxLength": 0, "waves": []})",
         "waves/Bad.json: bossWave: missing"},
        {R"({"difCurve": [{"time": 0, "value": 1}], "minLength": 0, "maxLength": 0, "waves": [],
            "bossWave": {"kind": "SnakeBoy", "templates": ["no such boss"]}})",
         "waves/Bad.json: bossWave: templates[0]: no wave template named 'no such boss'"},
        {R"({"difCurve": [{"time": 0, "value": 1}], "minLength": 0, "maxLength": 0,
            "waves": [{"kind": "SawParty", "difficultyCapMin": 5, "difficultyCapMax": 2,
            "chance": 1.5}], "bossWave": {"kind": "SnakeBoy"}})",
         "waves/Bad.json: wave 1: chance: must be a whole number"},
        {R"({"difCurve": [{"time": 0, "value": 1}], "minLength": 0, "maxLength": 0,
            "waves": [{"kind": "RandomWave", "difficultyCapMin": 0, "difficultyCapMax": 999,
            "chance": 1, "design": "no such table"}], "bossWave": {"kind": "SnakeBoy"}})",
         "wave 1: design: no enemy table named 'no such table' in designer_waves.json"},
        {R"({"difCurve": [{"time": 0, "value": 1}], "minLength": 0, "maxLength": 0,
            "waves": [{"kind": "MultiPurposeWave", "difficultyCapMin": 0, "difficultyCapMax": 999,
            "chance": 1, "design": "endless"}], "bossWave": {"kind": "SnakeBoy"}})",
         "wave 1: design: no multi-purpose wave named 'endless' in designer_waves.json"},
        {R"({"difCurve": [{"time": 0, "value": 1}], "minLength": 0, "maxLength": 0,
            "waves": [{"kind": "SawParty", "difficultyCapMin": 0, "difficultyCapMax": 999,
            "chance": 1, "Endless": true}], "bossWave": {"kind": "SnakeBoy"}})",
         "wave 1: Endless: only random waves take it"},
        // Every fault of the file in one report.
        {R"({"difCurve": [{"time": 0, "valu": 1}], "minLength": 0, "maxLength": 0, "waves": [],
            "bossWave": {"kind": "SnakeBoy", "rotation": "left"}})",
         "waves/Bad.json: difCurve[0].valu: unknown field\n"
         "  waves/Bad.json: difCurve[0].value: missing\n"
         "  waves/Bad.json: bossWave: rotation: must be a number"},
    };
    for (const Case& c : cases) {
        try {
            WavePlan::Parse(c.json, "Bad");
            ADD_FAILURE() << "accepted: " << c.json;
        } catch (const ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos)
                << "message: " << e.what() << "\nwanted: " << c.says;
        }
    }
}

TEST(ChapterWavesTest, BuiltSceneWiresThePlannerAndPlaysAWholeRunToItsBoss) {
    for (const std::string& scene : WavePlan::Scenes()) {
        SCOPED_TRACE(scene);
        const WavePlan plan = WavePlan::Load(kData, scene);
        RecordingWaveLinks links;
        SceneFixture fx(11);
        ChapterWaves built;
        fx.Build([&](Scene& s) { built = BuildChapterWaves(s, plan); });
        fx.Frames(1);
        WaveManager& wm = *built.planner;
        ASSERT_EQ(wm.ec.get(), built.sequencer);
        ASSERT_EQ(built.sequencer->wm.get(), &wm);
        ASSERT_EQ(wm.waves.size(), plan.waves.size());
        for (size_t i = 0; i < plan.waves.size(); ++i) {
            // The data-driven waves carry their designs from designer_waves.json.
            if (auto* random = dynamic_cast<RandomWave*>(wm.waves[i].get())) {
                EXPECT_EQ(plan.waves[i].kind, "RandomWave");
                EXPECT_EQ(random->enemies.size(),
                          DesignerWaves::Shipped().enemyTables.at(plan.waves[i].design).size());
                EXPECT_EQ(random->Endless, plan.waves[i].endless);
            }
            if (auto* designed = dynamic_cast<MultiPurposeWave*>(wm.waves[i].get())) {
                const auto& d = DesignerWaves::Shipped().multiPurpose.at(plan.waves[i].design);
                EXPECT_EQ(designed->spawnRoutines.size(), d.spawnRoutines.size());
                EXPECT_EQ(designed->roomWidth, d.roomWidth);
            }
            EXPECT_EQ(wm.waves[i]->waveName, plan.waves[i].waveName);
            EXPECT_EQ(wm.waves[i]->chance, plan.waves[i].chance);
            EXPECT_EQ(wm.waves[i]->difficultyCapMax, plan.waves[i].difficultyCapMax);
        }
        // A plan's mini-boss templates are all registered, so its place is kept.
        EXPECT_EQ(wm.miniBoss, plan.minibossWave.templates.empty() ? 0 : plan.miniBoss);
        ASSERT_EQ(static_cast<int>(wm.thisRun.size()), wm.drawnRunLength() + 2);
        EXPECT_EQ(wm.thisRun.back().myWave.get(), wm.bossWave.get());
        for (size_t i = 0; i + 1 < wm.thisRun.size(); ++i) {
            const bool mini = wm.miniBoss != 0 && static_cast<int>(i) == wm.miniBoss - 1;
            EXPECT_EQ(wm.thisRun[i].myWave->type, mini ? "miniboss" : "classic") << i;
        }
    }
}

TEST(ChapterWavesTest, RegisteredMiniBossTemplatesKeepTheMiniBossPlace) {
    WaveTemplates::Register("test mini-boss", Prefab{"mini", [](GameObject&) {}});
    WavePlan plan = WavePlan::Load(kData, "Section1");
    // Names the template registered above, so the mini-boss wave has something to spawn and the
    // builder keeps the plan's place for it instead of setting miniBoss to 0.
    plan.minibossWave.templates = {"test mini-boss"};
    RecordingWaveLinks links;
    SceneFixture fx(3);
    ChapterWaves built;
    fx.Build([&](Scene& s) { built = BuildChapterWaves(s, plan); });
    fx.Frames(1);
    WaveManager& wm = *built.planner;
    EXPECT_EQ(wm.miniBoss, plan.miniBoss);
    auto* mini = dynamic_cast<MiniBossWave*>(wm.minibossWave.get());
    ASSERT_NE(mini, nullptr);
    EXPECT_EQ(mini->miniBosses.size(), 1u);
    // The place counts from 1 and the vector from 0, so place 3 is thisRun[2].
    EXPECT_EQ(wm.thisRun[static_cast<size_t>(plan.miniBoss - 1)].myWave.get(), mini);
    // Undoes the registration, which is not tied to this scene. The whole-run test above relies on
    // there being no mini-boss template.
    WaveTemplates::Clear();
}

TEST(ChapterWavesTest, WavesDriveTheRealArenaAndCameraAndTheArenaCallsTheNextWave) {
    // The bounds 2 and 3 leave 2 as the only length that can be drawn, which fixes the run at four
    // entries: three RunnerToTheSide waves and the boss.
    const std::string json = R"({"difCurve": [{"time": 0, "value": 2}], "minLength": 2,
        "maxLength": 3, "waves": [{"kind": "RunnerToTheSide", "difficultyCapMin": 0,
        "difficultyCapMax": 999, "chance": 1}], "bossWave": {"kind": "EmptyWave"}})";
    const WavePlan plan = WavePlan::Parse(json, "Arena");
    soul::test::TempFolder dir;
    SceneFixture fx;
    Application::assetsPath = SOUL_SOURCE_ASSETS;
    StartSaveStore(fx.engine(), dir.path());
    ChapterWaves built;
    // There are no recording links in this test: the skeleton brings the GameChanger and
    // CamController that the waves act on.
    fx.Build([&](Scene& s) {
        BuildGameSceneSkeleton(s, 1, "Section1");
        built = BuildChapterWaves(s, plan);
    });
    fx.Frames(1);
    GameChanger* gc = GameChanger::instance.get();
    CamController* cam = CamController::instance.get();
    ASSERT_TRUE(gc && cam);
    // The wave numbers expected below, up to 4, depend on this length.
    ASSERT_EQ(built.planner->thisRun.size(), 4u);

    // Starts wave 1 from the sequencer; the later waves are called through the arena's own
    // NextWave.
    built.sequencer->SkipToNextWave();
    EXPECT_EQ(gc->width, 30.0f);
    EXPECT_EQ(gc->height, 12.0f);
    EXPECT_EQ(cam->defaultCamSize, 6.0f);
    EXPECT_EQ(cam->targetCamSize, 6.0f);
    EXPECT_EQ(cam->zoomSpeed, 3.0f);
    // The size fields are right as soon as the wave starts, but the walls are read after three
    // seconds of travel. They then stand at half the arena's size from the centre: 12 / 2 = 6 for
    // the top and 30 / 2 = 15 for the right.
    fx.Step(3.0f);
    EXPECT_EQ(gc->topWall->position().y, 6.0f);
    EXPECT_EQ(gc->rightWall->position().x, 15.0f);

    // Wave 1 is already running, so three calls use up the plan, and the third of them starts the
    // boss wave.
    for (int wave = 2; wave <= 4; ++wave) {
        gc->NextWave();
        EXPECT_EQ(built.sequencer->waveNumber, wave);
    }
    // The earlier waves use a width of 30, so 40 can only come from the boss wave having started.
    EXPECT_EQ(gc->width, 40.0f) << "the empty boss wave opened its arena";
    gc->NextWave();
    EXPECT_EQ(built.sequencer->waveNumber, 4) << "nothing beyond the plan";
    // The instance is static and would otherwise carry over into the next test.
    StatsHolder::instance.reset();
}

}  // namespace
