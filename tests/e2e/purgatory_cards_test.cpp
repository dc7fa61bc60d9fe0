#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "economy/ArcadeUpgrade.h"
#include "economy/CurseIcons.h"
#include "economy/ScoreBar.h"
#include "platform/audio/Audio.h"
#include "platform/core/Core.h"
#include "platform/services/LeaderboardOverlay.h"
#include "platform/services/LocalGameServices.h"
#include "platform/services/StartGameServices.h"
#include "platform/store/SaveStore.h"
#include "platform/store/StartSaveStore.h"
#include "platform/store/TempFolder.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "presentation/HUD_Manager.h"
#include "run/GameChanger.h"
#include "ship/BaseWeapon.h"
#include "ship/InActiveWeapon.h"
#include "ship/ShipMain.h"
#include "state/StatsHolder.h"
#include "support/GameContent.h"
#include "support/SceneFixture.h"

// A purgatory run as a player meets it from the cabinet room: the cards between waves, a
// curse lighting its icon, a new weapon ready in its slot, the score screen, and the best
// run on the board after the game is started again.
namespace soul::test {
namespace {

using namespace platform;

struct Game {
    std::unique_ptr<SceneFixture> fx;
    LocalGameServices* services = nullptr;

    explicit Game(const std::string& saves) {
        StatsHolder::instance.reset();
        fx = std::make_unique<SceneFixture>(11, 1.0f / 30.0f);
        StartGameContent(*fx, saves);
        services = &StartGameServices(fx->engine(), {"PURGATORY"});
        LeaderboardOverlay::Install(*services);
    }
    ~Game() {
        fx->engine().ApplicationQuit();
        fx.reset();
        StatsHolder::instance.reset();
        Application::Reset();
    }

    GameObject* Shown(const std::string& name) {
        GameObject* obj = FindGameObject(name);
        return obj && obj->activeInHierarchy() ? obj : nullptr;
    }
    void TapOn(GameObject& obj) {
        fx->Tap(obj.GetComponent<RectTransform>()->GetScreenRect().center());
    }
    /// Taps the first shown object under `root` whose path is `path` (the menu's buttons
    /// carry the same names on both machines).
    void TapOn(const std::string& root, const std::string& path) {
        for (GameObject* o : fx->engine().activeScene().objects()) {
            if (o->name != root || o->transform().parent()) continue;
            Transform* t = o->transform().Find(path);
            ASSERT_TRUE(t && t->gameObject().activeInHierarchy()) << root << "/" << path;
            TapOn(t->gameObject());
            return;
        }
        FAIL() << "no " << root;
    }
    /// Frames until `done`, at most `seconds` of real time.
    template <class F>
    bool Until(F done, float seconds) {
        for (float t = 0.0f; t < seconds; t += fx->frameTime()) {
            if (done()) return true;
            fx->Frames(1);
        }
        return done();
    }
    std::vector<ArcadeUpgrade*> Cards() {
        std::vector<ArcadeUpgrade*> out;
        for (ArcadeUpgrade* c : FindObjectsOfType<ArcadeUpgrade>())
            if (c->gameObject().activeInHierarchy()) out.push_back(c);
        return out;
    }
    /// Clears the wave under way as the last kill does, then waits for the hand.
    std::vector<ArcadeUpgrade*> NextHand() {
        GameChanger::instance->NextWave();
        Until([this] { return GameChanger::instance->paused; }, 4.0f);
        return Cards();
    }
    void Take(ArcadeUpgrade& card) {
        TapOn(card.gameObject());
        Until([this] { return !GameChanger::instance->paused; }, 2.0f);
        fx->Frames(1);
    }
};

TEST(PurgatoryCardsTest, TheRunHaltsForCardsAndItsBestIsOnTheBoardAfterARestart) {
    TempFolder dir;
    {
        Game g(dir.path());
        g.fx->engine().LoadSceneNow("MainMenu");
        g.fx->TouchDown(1, vec2(640, 300));  // through the intro
        g.fx->Step(0.9f);
        g.fx->TouchUp(1, vec2(640, 300));
        g.fx->Frames(2);
        g.TapOn("MenuUI", "SlideRight");
        g.fx->Step(0.8f);
        g.TapOn("MenuUI", "Play");
        g.fx->Step(1.5f);
        g.TapOn("PurgatoryScreen", "Start");
        ASSERT_TRUE(g.Until([&] { return g.fx->scene().name() == "ArcadeMode"; }, 12.0f));
        ASSERT_TRUE(g.Until([&] { return g.Shown("GOT IT") != nullptr; }, 3.0f));
        g.TapOn(*g.Shown("GOT IT"));
        ASSERT_TRUE(g.Until([&] { return !GameChanger::instance->paused; }, 8.0f));

        // Before the second wave: a hand of three upgrades, and the game stands still.
        std::vector<ArcadeUpgrade*> hand = g.NextHand();
        ASSERT_EQ(hand.size(), 3u);
        EXPECT_FLOAT_EQ(Time::timeScale, 0.0f);
        EXPECT_EQ(FindGameObject("Heading")->GetComponent<Text>()->text, "CHOOSE AN UPGRADE");
        g.Take(*hand[0]);
        EXPECT_TRUE(g.Cards().empty());
        EXPECT_FLOAT_EQ(Time::timeScale, 1.0f);

        // Before the third: curses; the one taken lights the bar's first icon.
        hand = g.NextHand();
        ASSERT_EQ(hand.size(), 3u);
        ASSERT_TRUE(hand[1]->curse);
        const std::string curse = hand[1]->upgradeID;
        g.Take(*hand[1]);
        const CurseIcons::curseSlot& first = CurseIcons::instance->slots[0];
        EXPECT_EQ(first.curseName, curse);
        EXPECT_TRUE(first.anim->gameObject().activeInHierarchy());
        EXPECT_FALSE(CurseIcons::instance->slots[1].anim->gameObject().activeInHierarchy());

        // Before the fourth: a new weapon, in the next slot, on the HUD, full.
        hand = g.NextHand();
        ASSERT_FALSE(hand.empty());
        ArcadeUpgrade* pick = hand[0];
        // One that counts its ammunition, if the hand has one, to see the HUD's count after.
        for (ArcadeUpgrade* c : hand)
            if (StatsHolder::instance->weaponsDict[c->upgradeID].stats[1].hasAmmo) pick = c;
        ASSERT_TRUE(pick->weapon);
        const std::string weapon = pick->upgradeID;
        EXPECT_TRUE(StatsHolder::instance->weaponsDict[weapon].stats[1].hasAmmo);
        g.Take(*pick);
        const StatsHolder::weaponReference& w = StatsHolder::instance->weaponsDict[weapon];
        EXPECT_TRUE(w.equipped);
        EXPECT_EQ(w.slot, 1);
        const InActiveWeapon* button = HUD_Manager::instance->ButtonOfSlot(1);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->myName, weapon);
        const std::vector<Ref<BaseWeapon>>& carried = ShipMain::instance->weaponsList;
        ASSERT_GE(carried.size(), 4u);
        EXPECT_EQ(carried[3]->myName, weapon) << "at place slot + 2";
        EXPECT_EQ(carried[3]->ammo, w.stats[1].maxAmmo);
        const BaseWeapon& active = *ShipMain::instance->activeWeapon;
        ASSERT_NE(&active, carried[3].get());
        EXPECT_EQ(HUD_Manager::instance->ammoText->text,
                  active.myStats && active.myStats->hasAmmo ? std::to_string(active.ammo) : "")
            << "the HUD still counts the weapon in hand";

        ScoreBar::instance->AddScore(321);
        const int score = ScoreBar::instance->score;
        ShipMain::instance->InflictDamage(vec2(0.0f), 1.0e6f);
        ASSERT_TRUE(g.Until([&] { return g.Shown("PLAY AGAIN") != nullptr; }, 12.0f));
        Transform* shownScore = FindGameObject("ArcadeScreen")->transform().Find("Score");
        ASSERT_NE(shownScore, nullptr);
        EXPECT_EQ(shownScore->gameObject().GetComponent<Text>()->text, std::to_string(score));
    }

    Game again(dir.path());
    const std::vector<LeaderboardEntry> board = again.services->Entries("PURGATORY");
    ASSERT_EQ(board.size(), 1u);
    EXPECT_GT(board[0].score, 0);
    EXPECT_EQ(board[0].group, "medium");
    EXPECT_EQ(board[0].reached, "WAVE 4");
    EXPECT_EQ(SaveStore::Load("highScore", 0, StatsHolder::kSettingsFile), board[0].score);
    // From the purgatory machine's screen, as the player would look.
    again.fx->engine().LoadSceneNow("MainMenu");
    again.fx->Frames(1);
    again.fx->TouchDown(1, vec2(640, 300));
    again.fx->Step(0.9f);
    again.fx->TouchUp(1, vec2(640, 300));
    again.fx->Frames(2);
    again.TapOn("MenuUI", "SlideRight");
    again.fx->Step(0.8f);
    again.TapOn("MenuUI", "Play");
    again.fx->Step(1.5f);
    again.TapOn("PurgatoryScreen", "Leaderboard");
    again.fx->Frames(1);
    ASSERT_NE(FindObjectOfType<LeaderboardOverlay>(), nullptr);
    bool medium = false, best = false;
    for (Text* t :
         FindObjectOfType<LeaderboardOverlay>()->gameObject().GetComponentsInChildren<Text>()) {
        medium = medium || t->text == "MEDIUM";
        best = best || t->text == std::to_string(board[0].score);
    }
    EXPECT_TRUE(medium && best) << "the board lists the run under its difficulty";
}

}  // namespace
}  // namespace soul::test
