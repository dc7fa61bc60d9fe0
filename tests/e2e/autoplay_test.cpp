#include <gtest/gtest.h>

#include "app/AutoplayBot.h"
#include "content/Content.h"
#include "enemies/BaseEnemy.h"
#include "platform/audio/Audio.h"
#include "platform/core/Core.h"
#include "platform/store/SaveStore.h"
#include "platform/store/StartSaveStore.h"
#include "platform/store/TempFolder.h"
#include "run/DeathManager.h"
#include "run/EventController.h"
#include "run/PoolManager.h"
#include "run/WaveManager.h"
#include "ship/BaseWeapon.h"
#include "ship/EscapeWeapon.h"
#include "ship/ShipMain.h"
#include "state/StatsHolder.h"
#include "support/SceneFixture.h"

namespace soul::test {
namespace {

using namespace platform;

/// A first start of the game on an empty save folder with the bot playing.
class Autoplay : public ::testing::Test {
  protected:
    Autoplay() : fx(24) {
        Application::assetsPath = SOUL_SOURCE_ASSETS;
        StartSaveStore(fx.engine(), dir.path());
        StartAudio(fx.engine(), true);
        RegisterContent(fx.engine());
        bot = &fx.engine().AddService(std::make_unique<AutoplayBot>());
    }
    ~Autoplay() override { StatsHolder::instance.reset(); }

    TempFolder dir;
    SceneFixture fx;
    AutoplayBot* bot = nullptr;
};

// The chapter's start and a death the test deals: the bot taps the tutorial's button, then
// only the death card's retry.
TEST_F(Autoplay, TheBotClosesTheTutorialAndTakesTheRetryAfterADeath) {
    fx.engine().LoadSceneNow("LoadingScreen");
    fx.Step(2.0f);
    ASSERT_EQ(fx.scene().name(), "Section1");
    EXPECT_EQ(FindGameObject("Tutorial"), nullptr) << "the bot closed it";
    EXPECT_FALSE(SaveStore::Load("showTutorial", true, StatsHolder::kStoryFile));

    // The test, not the bot, ends the ship: the bot only ever gives input.
    DeathManager* first = DeathManager::instance.get();
    ShipMain::instance->InflictDamage(vec2(0.0f), 1.0e6f);
    const int tapsBefore = bot->taps();
    for (int i = 0; i < 15 * 60 && DeathManager::instance.get() == first; ++i) fx.Frames(1);
    ASSERT_TRUE(DeathManager::instance);
    EXPECT_NE(DeathManager::instance.get(), first) << "the bot took the retry";
    EXPECT_EQ(fx.scene().name(), "Section1");
    fx.Frames(2);
    EXPECT_FALSE(ShipMain::dead);
    EXPECT_EQ(bot->taps(), tapsBefore + 1) << "one tap on the retry, none on the dark screen";
}

}  // namespace
}  // namespace soul::test

namespace soul::test {
namespace {

// On this seed the bot clears the chapter's first wave on easy, and then the next two, dying
// and retrying on the way if it must: the wave count reaches 2 when the second wave starts.
TEST_F(Autoplay, TheBotClearsTheFirstWavesOfSection1OnEasy) {
    SaveStore::Save("difficulty", std::string("easy"), StatsHolder::kStoryFile);
    fx.engine().LoadSceneNow("LoadingScreen");
    int deaths = 0;
    bool wasDead = false;
    auto playUntil = [&](int wave, int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            fx.Frames(1);
            if (ShipMain::dead && !wasDead) ++deaths;
            wasDead = ShipMain::dead;
            if (EventController::instance && EventController::instance->waveNumber >= wave) return;
        }
    };
    playUntil(2, 120 * 60);
    ASSERT_TRUE(EventController::instance);
    EXPECT_GE(EventController::instance->waveNumber, 2) << deaths << " deaths on the way";
    playUntil(4, 240 * 60);
    EXPECT_GE(EventController::instance->waveNumber, 4) << deaths << " deaths on the way";
    EXPECT_EQ(deaths, 0);
    EXPECT_EQ(fx.scene().name(), "Section1");
    EXPECT_EQ(bot->tally().wavesCleared, EventController::instance->waveNumber - 1);
}

// From the main menu by input alone: through the intro, into the story machine and on into the
// chapter the save slots offer. A fresh start makes a new game on easy in the first slot; the
// next start continues that slot, here at the chapter a finished first chapter leaves it on.
TEST_F(Autoplay, TheBotPlaysFromTheMainMenu) {
    constexpr const char* kSlot = "Slot1.es3";
    auto fromTheMenu = [this](const char* scene) {
        fx.engine().LoadSceneNow("MainMenu");
        for (int frame = 0; frame < 30 * 60 && fx.scene().name() != scene; ++frame) fx.Frames(1);
    };
    fromTheMenu("Section1");
    ASSERT_EQ(fx.scene().name(), "Section1");
    ASSERT_TRUE(StatsHolder::instance);
    EXPECT_EQ(StatsHolder::instance->statsTag, kSlot);
    EXPECT_EQ(StatsHolder::instance->difficulty, "easy");
    EXPECT_TRUE(SaveStore::Load("started", false, kSlot));
    // Into play: the tutorial closed and the first wave under way.
    fx.Step(12.0f);
    EXPECT_EQ(FindGameObject("Tutorial"), nullptr);
    ASSERT_TRUE(EventController::instance);
    EXPECT_GE(EventController::instance->waveNumber, 1);

    SaveStore::Save("chapter", 2, kSlot);
    fromTheMenu("Section2");
    ASSERT_EQ(fx.scene().name(), "Section2");
    EXPECT_EQ(StatsHolder::instance->statsTag, kSlot);
    EXPECT_EQ(StatsHolder::instance->chapter, 2);
    EXPECT_EQ(StatsHolder::instance->difficulty, "easy");
}

// With a shotgun bought, the bot switches to it by its key while it has shells, fires it by
// tapping, and goes back to the standard gun once it is empty.
TEST_F(Autoplay, TheBotFiresTheShotgunWhileItHasShellsThenTheStandardGun) {
    const std::string story = StatsHolder::kStoryFile;
    SaveStore::Save("difficulty", std::string("easy"), story);
    SaveStore::Save("shotgunEquipped", true, story);
    SaveStore::Save("shotgunLevel", 1, story);
    SaveStore::Save("shotgunSlot", 1, story);
    fx.engine().LoadSceneNow("LoadingScreen");
    bool shotgunOn = false, emptied = false, backToStandard = false;
    for (int frame = 0; frame < 240 * 60 && !backToStandard; ++frame) {
        fx.Frames(1);
        const ShipMain* ship = ShipMain::instance.get();
        const BaseWeapon* active = ship ? ship->activeWeapon.get() : nullptr;
        const BaseWeapon* shotgun = ship ? ship->FindWeapon("shotgun") : nullptr;
        if (!active || !shotgun) continue;
        shotgunOn |= active == shotgun;
        emptied |= shotgunOn && shotgun->ammo == 0;
        backToStandard = emptied && active->myName == "standard";
    }
    EXPECT_TRUE(shotgunOn) << "the bot took up the shotgun";
    EXPECT_TRUE(emptied) << "and fired every shell";
    EXPECT_TRUE(backToStandard) << "then went back to the standard gun";
}

// Held by a runner that latched on beside it, the bot taps the ship away from the runner,
// tap after tap, until the grip breaks.
TEST_F(Autoplay, AGrippedShipIsTappedAwayFromItsGripperUntilItBreaksFree) {
    fx.engine().LoadSceneNow("Sandbox");
    fx.Step(1.0f);
    ShipMain& ship = *ShipMain::instance;
    ship.invinsible = true;  // the bites must not end the test before the escape does
    GameObject* obj = PoolManager::instance->enemyPools["runner"].GetObject(
        ship.transform().position() + vec3(8.0f, 0.0f, 0.0f), QuatZ(90.0f));
    ASSERT_NE(obj, nullptr);
    const Ref<BaseEnemy> runner = obj->GetComponent<BaseEnemy>();
    // Awake and on the hunt, it is put beside the ship: the bot had no chance to dodge.
    for (int i = 0; i < 5 * 60 && !runner->active; ++i) fx.Frames(1);
    ASSERT_TRUE(runner->active);
    obj->transform().SetPosition(ship.transform().position() + vec3(0.8f, 0.0f, 0.0f));
    for (int i = 0; i < 60 && !ship.gripped; ++i) fx.Frames(1);
    ASSERT_TRUE(ship.gripped) << "the runner latched on";
    const auto* escape = static_cast<const EscapeWeapon*>(ship.FindWeapon(ShipMain::kEscape));
    ASSERT_NE(escape, nullptr);

    int taps = 0, away = 0;
    float pull = escape->escapeForce;
    for (int i = 0; i < 5 * 60 && ship.gripped; ++i) {
        const vec2 from(runner->transform().position());
        fx.Frames(1);
        if (escape->escapeForce > pull) {
            ++taps;
            // Each tap turns the ship to the touch before it pulls.
            const vec2 facing(ship.transform().up());
            const vec2 off = vec2(ship.transform().position()) - from;
            if (glm::dot(facing, off) > 0.5f * glm::length(off)) ++away;
        }
        pull = escape->escapeForce;
    }
    EXPECT_FALSE(ship.gripped) << "broke free within five seconds";
    EXPECT_EQ(runner->grip, 0.0f);
    EXPECT_GE(taps, 2);
    EXPECT_EQ(away, taps) << "every tap pulled away from the runner";
}

}  // namespace
}  // namespace soul::test

namespace soul::test {
namespace {

// A chapter opened at its boss wave: the bot names the boss it met on the field once, however
// often it dies and retries, and counts the jump to the boss as no wave cleared.
TEST_F(Autoplay, TheBotNamesTheBossItFought) {
    fx.engine().LoadSceneNow("Section1Boss");
    for (int i = 0; i < 60 * 60 && bot->tally().deaths < 2; ++i) fx.Frames(1);
    EXPECT_GE(bot->tally().deaths, 1) << "the snake is a fight";
    EXPECT_EQ(bot->tally().bossesFought, std::vector<std::string>{"Snake boss"});
    EXPECT_EQ(bot->tally().wavesCleared, 0);
    const std::string line = bot->Summary();
    EXPECT_EQ(line.substr(line.rfind(", bosses")), ", bosses fought Snake boss");
}

// Where a chapter's boss wave brings nothing to fight yet, the bot names no boss.
TEST_F(Autoplay, TheBotNamesNoBossWhereNoneCame) {
    fx.engine().LoadSceneNow("Section2Boss");
    fx.Step(20.0f);
    ASSERT_EQ(EventController::instance->waveNumber,
              static_cast<int>(EventController::instance->wm->thisRun.size()));
    EXPECT_TRUE(bot->tally().bossesFought.empty());
    EXPECT_NE(bot->Summary().find(", bosses fought none"), std::string::npos);
}

}  // namespace
}  // namespace soul::test
