#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "content/enemies/ArmouredTemplates.h"
#include "content/enemies/EnemyTemplates.h"
#include "content/pools/PoolRegistry.h"
#include "content/waves/ChapterWaves.h"
#include "content/waves/WavePlan.h"
#include "enemies/BaseEnemy.h"
#include "platform/core/Core.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/store/TempFolder.h"
#include "platform/ui/Text.h"
#include "run/BaseWave.h"
#include "run/EnemyManager.h"
#include "run/EventController.h"
#include "run/GameChanger.h"
#include "run/PoolManager.h"
#include "run/RecordingWaveLinks.h"
#include "run/WaveManager.h"
#include "ship/ShipMain.h"
#include "state/StatsHolder.h"
#include "support/GameContent.h"
#include "support/SceneFixture.h"

namespace soul::test {
namespace {

using namespace platform;

/// World width of what `r` draws; 0 when it draws nothing.
float DrawnWidth(const SpriteRenderer& r) {
    vec2 lo, hi;
    // lo and hi are used only once GetBounds has reported success; every other case returns 0
    // before the subtraction.
    if (!r.isActiveAndEnabled() || r.color.a <= 0.0f || !r.GetBounds(lo, hi)) return 0.0f;
    return hi.x - lo.x;
}

class EnemyRosterTest : public ::testing::Test {
  protected:
    EnemyRosterTest() { StartGameContent(fx, dir.path()); }
    ~EnemyRosterTest() override {
        StatsHolder::instance.reset();
        ShipMain::dead = false;
    }

    // Declared before fx and therefore destroyed after it, so the folder outlives the engine that
    // was started on its path.
    TempFolder dir;
    SceneFixture fx{3};
};

TEST_F(EnemyRosterTest, EveryTypeWordACodePathOrAWaveAsksForHasItsTemplateAndPool) {
    std::set<std::string> templates;
    for (const Prefab* p : RosterTemplates()) templates.insert(p->name);
    EXPECT_EQ(templates.size(), 13u) << "thirteen distinct types";
    for (const std::string& name : PoolManager::NamesInUse().enemies)
        EXPECT_TRUE(templates.count(name)) << name;
    std::set<std::string> pooled = templates;
    for (const Prefab* p : ArmouredTemplates()) pooled.insert(p->name);
    for (const EnemyKind& k : ChapterEnemyKinds()) EXPECT_TRUE(pooled.count(k.name)) << k.name;
    EXPECT_NO_THROW(ValidateChapterPools());
}

TEST(EnemyRosterWavesTest, EveryTypeTheShippedWavesSpawnIsCheckedAtStartUp) {
    // What start-up validation checks: the enemy names code asks for and the spawner's kinds.
    std::set<std::string> checked(PoolManager::NamesInUse().enemies.begin(),
                                  PoolManager::NamesInUse().enemies.end());
    std::set<std::string> kinds;
    for (const EnemyKind& k : ChapterEnemyKinds()) kinds.insert(k.name);
    std::set<std::string> played;
    for (const std::string& scene : WavePlan::Scenes()) {
        const WavePlan plan = WavePlan::Load(std::string(SOUL_SOURCE_ASSETS) + "/data", scene);
        for (const WavePlan::Wave& w : plan.waves) {
            if (!played.insert(w.kind).second) continue;
            for (int difficulty : {w.difficultyCapMin, std::min(w.difficultyCapMax, 12)}) {
                RecordingWaveLinks links;
                for (const EnemyKind& k : ChapterEnemyKinds()) links.minCurse[k.name] = k.minCurse;
                SceneFixture waveFx(5);
                ChapterWaves built;
                WavePlan one = plan;
                one.waves = {w};
                waveFx.Build([&](Scene& s) { built = BuildChapterWaves(s, one); });
                waveFx.Frames(1);
                built.planner->waves[0]->StartWave(difficulty);
                waveFx.Step(40.0f);
                EXPECT_FALSE(links.spawns.empty()) << w.kind << " at " << difficulty;
                // The data-driven waves spawn the designer's names, checked against the
                // spawner's kinds (each of which has a pool) when their table loads.
                const bool fromData = w.kind == "RandomWave" || w.kind == "MultiPurposeWave";
                for (const auto& spawn : links.spawns)
                    EXPECT_TRUE(fromData ? kinds.count(spawn.name) : checked.count(spawn.name))
                        << w.kind << " spawns " << spawn.name;
                for (const auto& request : links.poolRequests) {
                    for (const std::string& name : request)
                        EXPECT_TRUE(kinds.count(name)) << w.kind << " weighs " << name;
                }
            }
        }
    }
    EXPECT_GE(played.size(), 8u);
}

TEST_F(EnemyRosterTest, EachTemplateIsAnEnemyOfItsOwnTypeAndColourThatDiesThroughItsAnimation) {
    fx.engine().LoadSceneNow("Section1");
    fx.Frames(2);
    std::map<std::string, vec4> colours;
    for (const Prefab* p : RosterTemplates()) {
        GameObject* o = PoolManager::instance->GetEnemyOfType(p->name, vec3(0, 4, 0), QuatZ(180));
        ASSERT_TRUE(o) << p->name;
        BaseEnemy* e = o->GetComponentInChildren<BaseEnemy>();
        ASSERT_TRUE(e) << p->name;
        EXPECT_EQ(e->enemyType, p->name);
        EXPECT_EQ(e->gameObject().tag, "ENEMY") << p->name;
        EXPECT_FALSE(e->myEyeScripts.empty()) << p->name << " has eyes";
        ASSERT_TRUE(e->myRend) << p->name;
        // Compares red, green and blue only, with alpha dropped. Colours (1, 0.4, 0.2) and (1,
        // 0.5, 0.2) are 0.1 apart and would be too alike.
        for (const auto& [other, c] : colours)
            EXPECT_GT(glm::length(vec3(c) - vec3(e->myRend->color)), 0.15f)
                << p->name << " vs " << other;
        // Stored after the comparison, or the enemy would be measured against itself at distance
        // 0.
        colours[p->name] = e->myRend->color;
        fx.Frames(1);
        const float width = DrawnWidth(*e->myRend);
        EXPECT_GT(width, 0.3f) << p->name;
        e->OnDeath();
        fx.Step(1.0f);
        EXPECT_FALSE(o->activeSelf()) << p->name << " is switched off by its death";

        // Its pool hands it out again: it must come back as large as it was, not as the dot
        // its death shrank it to.
        ASSERT_EQ(PoolManager::instance->GetEnemyOfType(p->name, vec3(0, 4, 0), QuatZ(180)), o);
        fx.Frames(2);
        EXPECT_GT(DrawnWidth(*e->myRend), 0.7f * width) << p->name << "'s next life";
        EXPECT_TRUE(e->myRend->isVisible()) << p->name;
        e->DestroyEnemy();
    }
}

TEST_F(EnemyRosterTest, TheBestiaryBringsEveryTypeInFromTheWallsAndHoldsThemAllAtOnce) {
    fx.engine().LoadSceneNow("Bestiary");
    fx.Step(16.0f);
    std::set<std::string> shown;
    for (const auto& e : EnemyManager::instance->enemiesOnScreenScripts) {
        if (e && e->alive && e->gameObject().activeInHierarchy()) shown.insert(e->enemyType);
    }
    EXPECT_EQ(shown.size(), RosterTemplates().size() + 2)
        << "the thirteen, the impaler, the launcher";
    EXPECT_TRUE(shown.count("impaler") && shown.count("launcher"));
    for (const Prefab* hazard :
         {&WhiteBloodCellTemplate(), &AcidShooterTemplate(), &CircSheildTemplate()}) {
        EXPECT_TRUE(FindGameObject(hazard->name)) << hazard->name << " is shown too";
    }
    EXPECT_FALSE(ShipMain::dead);
    // The labels are for players: the type that keeps its odd key is spelled right.
    std::set<std::string> labels;
    for (const Text* t : FindGameObject("Bestiary labels")->GetComponentsInChildren<Text>())
        labels.insert(t->text);
    EXPECT_TRUE(labels.count("shielder"));
    EXPECT_FALSE(labels.count("sheilder"));
    EXPECT_TRUE(labels.count("runner"));
}

TEST_F(EnemyRosterTest, Section1PlaysWavesOfEnemiesThatComeFromTheWallsMoveAndAreCounted) {
    fx.engine().LoadSceneNow("Section1");
    fx.Frames(1);
    // The chapter's start-up holds the first wave back; here it simply starts.
    ASSERT_TRUE(EventController::instance);
    if (EventController::instance->waveNumber == 0) EventController::instance->SkipToNextWave();
    const GameChanger& gc = *GameChanger::instance;
    // Pooled enemies come back: a life starts when an enemy joins the register.
    struct Life {
        vec2 start;
        int born;
        bool moved;
    };
    std::map<BaseEnemy*, Life> lives;
    std::set<std::string> types;
    int spawned = 0, fromWalls = 0, moved = 0, kills = 0;
    constexpr int kSecond = 60;
    for (int frame = 0; frame < 120 * kSecond; ++frame) {
        fx.Frames(1);
        ShipMain::instance->invinsible = true;
        EnemyManager& reg = *EnemyManager::instance;
        std::map<BaseEnemy*, Life> now;
        BaseEnemy* oldest = nullptr;
        for (const auto& e : reg.enemiesOnScreenScripts) {
            if (!e) continue;
            const vec2 at(e->transform().position());
            auto it = lives.find(e.get());
            Life life = it != lives.end() ? it->second : Life{at, frame, false};
            if (it == lives.end()) {
                ++spawned;
                types.insert(e->enemyType);
                const float inX = gc.width * 0.5f - std::abs(at.x);
                const float inY = gc.height * 0.5f - std::abs(at.y);
                // The mini-boss wave places its mini-boss inside the arena.
                if (std::min(inX, inY) < 1.5f || e->enemyType == "impaler") ++fromWalls;
            } else if (!life.moved && glm::length(at - life.start) > 2.0f) {
                life.moved = true;
                ++moved;
            }
            if (e->alive && frame - life.born > 2 * kSecond &&
                (!oldest || life.born < now[oldest].born))
                oldest = e.get();
            now[e.get()] = life;
        }
        lives = std::move(now);
        // The player's stand-in: every half second a shot at the enemy out the longest.
        if (frame % (kSecond / 2) == 0 && oldest &&
            reg.HitEnemy(oldest->gameObject(), 10.0f, 10.0f, 0.0f, vec2(0.0f)) && !oldest->alive)
            ++kills;
    }
    EXPECT_GT(spawned, 20) << "enemies were spawned";
    EXPECT_EQ(fromWalls, spawned) << "every one but the mini-boss came in at a wall";
    EXPECT_GT(moved, spawned / 2) << "and moved into the arena";
    EXPECT_GE(kills, spawned / 2);
    EXPECT_GE(EventController::instance->waveNumber, 4) << "the kills ended waves";
    EXPECT_TRUE(types.count("runner")) << "the chapter's commonest enemy";
    EXPECT_FALSE(ShipMain::dead);
}

}  // namespace
}  // namespace soul::test
