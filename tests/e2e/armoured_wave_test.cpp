#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "content/waves/WaveTemplates.h"
#include "enemies/BaseEnemy.h"
#include "enemies/Damager.h"
#include "menus/PauseButton.h"
#include "platform/core/Core.h"
#include "platform/render/Camera.h"
#include "platform/store/TempFolder.h"
#include "run/EnemyManager.h"
#include "run/EventController.h"
#include "run/GameChanger.h"
#include "run/WaveManager.h"
#include "run/waves/MiniBossWave.h"
#include "ship/ShipMain.h"
#include "state/StatsHolder.h"
#include "support/GameContent.h"
#include "support/SceneFixture.h"

namespace soul::test {
namespace {

using namespace platform;

/// Where the player would shoot: the nearest weak point (a counted damage part), else the
/// nearest registered enemy inside the walls. False when there is nothing to shoot.
bool Target(vec2 ship, vec2& out) {
    float best = 1e9f;
    const GameChanger& arena = *GameChanger::instance;
    const auto consider = [&](vec2 at) {
        if (std::abs(at.x) > arena.width / 2 || std::abs(at.y) > arena.height / 2) return;
        const float d = glm::length(at - ship);
        if (d < best) {
            best = d;
            out = at;
        }
    };
    for (Damager* d : FindObjectsOfType<Damager>()) {
        if (d->vitleOrgan) consider(vec2(d->transform().position()));
    }
    if (best < 1e9f) return true;
    for (const auto& e : EnemyManager::instance->enemiesOnScreenScripts) {
        if (e && e->alive && e->gameObject().activeInHierarchy())
            consider(vec2(e->transform().position()));
    }
    return best < 1e9f;
}

/// The first chapter played up to its mini-boss, which is `boss`. Waves before it are
/// cleared by hits straight through the register; the mini-boss wave is left to the ship's
/// own gun, aimed by taps as a player would: at the nearest weak point, backing off when it
/// gets close. The wave must hand over to the next.
void PlayToTheMiniBoss(const std::string& boss, uint64_t seed) {
    SCOPED_TRACE(boss + ", seed " + std::to_string(seed));
    TempFolder dir;
    SceneFixture fx(seed, 1.0f / 30.0f);
    ASSERT_TRUE(EnterFirstChapter(fx, dir.path()));

    EventController& ec = *EventController::instance;
    WaveManager& wm = *ec.wm;
    auto* mini = dynamic_cast<MiniBossWave*>(wm.minibossWave.get());
    ASSERT_NE(mini, nullptr);
    ASSERT_GT(wm.miniBoss, 0) << "the chapter plan keeps its mini-boss";
    mini->miniBosses = {WaveTemplates::Get(boss)};
    const int miniIndex = wm.miniBoss - 1;

    bool seen = false;
    float miniSeconds = 0.0f;
    int shotsThrough = 0;
    for (int frame = 0; frame < 30 * 600 && ec.waveNumber <= miniIndex + 1; ++frame) {
        ShipMain& ship = *ShipMain::instance;
        ship.invinsible = true;
        // The stand-in player taps at a real-time pace a fixed way off the ship: the time
        // shield's slow motion and zoom would change both.
        ship.overrideTimeSheild = true;
        EnemyManager& reg = *EnemyManager::instance;
        const bool onMini = ec.waveNumber == miniIndex + 1;
        if (!onMini) {
            const GameChanger& arena = *GameChanger::instance;
            for (const auto& e : reg.enemiesOnScreenScripts) {
                if (!e || !e->gameObject().activeInHierarchy()) continue;
                const vec2 at(e->transform().position());
                if (std::abs(at.x) > arena.width / 2 || std::abs(at.y) > arena.height / 2) continue;
                reg.HitEnemy(e->gameObject(), 50.0f, 0.0f, 0.0f, vec2(0.0f));
            }
            fx.Frames(1);
            continue;
        }
        for (const auto& e : reg.enemiesOnScreenScripts) seen = seen || (e && e->enemyType == boss);
        miniSeconds += fx.frameTime();
        ASSERT_FALSE(PauseButton::instance && PauseButton::instance->paused)
            << "a tap opened the pause menu";
        ASSERT_LT(miniSeconds, 240.0f)
            << "the mini-boss wave stalls with " << reg.enemyCounter << " counted";
        vec2 target;
        const vec2 at(ship.transform().position());
        if (frame % 6 == 0 && Target(at, target)) {
            // Too close: back off first; else turn to it, and the gun does the rest.
            // The tap goes a short way off the ship, so it never lands on a HUD button
            // (the pause button sits over the arena's top corner).
            const vec2 to = target - at;
            const vec2 way = glm::length(to) < 4.5f ? -to : to;
            const vec2 aim = at + glm::normalize(way) * 2.0f;
            fx.Tap(vec2(Camera::main()->WorldToScreenPoint(vec3(aim, 0.0f))));
            ++shotsThrough;
            continue;
        }
        fx.Frames(1);
    }
    EXPECT_TRUE(seen) << "the mini-boss came";
    EXPECT_GT(ec.waveNumber, miniIndex + 1) << "and its wave cleared into the next";
    EXPECT_GT(shotsThrough, 0);
    EXPECT_FALSE(ShipMain::dead);
    StatsHolder::instance.reset();
}

TEST(ArmouredWaveTest, TheImpalerAndTheLauncherMiniBossWavesClearUnderTheShipsOwnGun) {
    PlayToTheMiniBoss("impaler", 1);
    PlayToTheMiniBoss("launcher", 2);
}

}  // namespace
}  // namespace soul::test
