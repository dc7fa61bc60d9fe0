#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "economy/ArcadeUpgrade.h"
#include "economy/ColourChanger.h"
#include "economy/CurseIcons.h"
#include "economy/PerkManager.h"
#include "economy/UpgradePicker.h"
#include "platform/core/Core.h"
#include "platform/store/StartSaveStore.h"
#include "platform/store/TempFolder.h"
#include "run/EventController.h"
#include "run/WaveManager.h"
#include "state/StatsHolder.h"
#include "support/SceneFixture.h"
#include "support/TestShip.h"

namespace soul::test {
namespace {

using namespace platform;
using Kind = UpgradePicker::waveType;

/// The card screen over the shipped weapon, upgrade and perk tables, with three cards, a
/// curse bar and a ship; the wave counter is set by hand.
struct CardScene {
    TempFolder dir;
    SceneFixture fx{7};
    StatsHolder* stats = nullptr;
    PerkManager* perks = nullptr;
    EventController* waves = nullptr;
    UpgradePicker* picker = nullptr;
    ColourChanger* paint = nullptr;
    CurseIcons* bar = nullptr;
    ShipMain* ship = nullptr;
    std::vector<ArcadeUpgrade*> cards;

    CardScene() {
        Application::assetsPath = SOUL_SOURCE_ASSETS;
        StartSaveStore(fx.engine(), dir.path());
        fx.Build([this](Scene& s) {
            stats = &s.CreateObject("Stats").AddComponent<StatsHolder>();
            perks = &s.CreateObject("Perks").AddComponent<PerkManager>();
            perks->arcadeMode = true;
            perks->perks = PerkManager::ShippedPerks();
            GameObject& plan = s.CreateObject("Waves");
            waves = &plan.AddComponent<EventController>();
            waves->wm = &plan.AddComponent<WaveManager>();
            ship = &AddTestShip(s);
            GameObject& screen = s.CreateObject("Cards");
            screen.SetActive(false);
            paint = &screen.AddComponent<ColourChanger>();
            paint->heading = &s.CreateObject("Heading", &screen.transform()).AddComponent<Text>();
            picker = &screen.AddComponent<UpgradePicker>();
            picker->colours = paint;
            for (int i = 0; i < 3; ++i) {
                GameObject& c = s.CreateObject("Card", &screen.transform());
                ArcadeUpgrade& card = c.AddComponent<ArcadeUpgrade>();
                card.upgradeName = &s.CreateObject("Title", &c.transform()).AddComponent<Text>();
                card.nextText = &s.CreateObject("Text", &c.transform()).AddComponent<Text>();
                picker->upgradeButtons.emplace_back(card);
                cards.push_back(&card);
            }
            GameObject& icons = s.CreateObject("CurseIcons");
            bar = &icons.AddComponent<CurseIcons>();
            for (int i = 0; i < 15; ++i) {
                GameObject& icon = s.CreateObject("Icon", &icons.transform());
                bar->slots.push_back({false, "", nullptr, &icon.AddComponent<Animator>()});
            }
        });
        fx.Frames(1);
    }
    ~CardScene() { StatsHolder::instance.reset(); }

    /// The cards on show after a roll before the wave numbered `waveCounter`.
    std::vector<ArcadeUpgrade*> Roll(int waveCounter) {
        waves->waveNumber = waveCounter;
        picker->Roll();
        std::vector<ArcadeUpgrade*> shown;
        for (ArcadeUpgrade* c : cards)
            if (c->gameObject().activeSelf()) shown.push_back(c);
        std::set<std::string> ids;
        for (ArcadeUpgrade* c : shown) ids.insert(c->upgradeID);
        EXPECT_EQ(ids.size(), shown.size()) << "two cards of one roll show the same item";
        return shown;
    }
    void Equip(int count, int level = 1) {
        int n = 0;
        for (StatsHolder::weaponReference& w : stats->weaponRefs) {
            w.equipped = n < count;
            w.slot = n++;
            w.level = w.equipped ? level : 0;
        }
    }
};

TEST(CardsTest, EachPauseReadsItsKindFromTheTableByTheWaveCounter) {
    const std::vector<Kind> table = {Kind::two, Kind::weapon, Kind::curse, Kind::one};
    const std::pair<int, Kind> cases[] = {{2, Kind::two}, {3, Kind::weapon}, {4, Kind::curse},
                                          {5, Kind::one}, {6, Kind::one},    {1, Kind::one}};
    for (const auto& [counter, kind] : cases)
        EXPECT_EQ(UpgradePicker::KindOf(table, counter), kind) << "wave " << counter;

    CardScene t;
    t.picker->waveTypes = table;
    for (ArcadeUpgrade* c : t.Roll(3)) {
        EXPECT_TRUE(c->weapon && !t.stats->weaponsDict[c->upgradeID].equipped) << c->upgradeID;
    }
    EXPECT_EQ(t.paint->heading->text, "CHOOSE A WEAPON");
    const std::vector<ArcadeUpgrade*> curses = t.Roll(4);
    EXPECT_EQ(curses.size(), 3u);
    for (ArcadeUpgrade* c : curses) {
        EXPECT_TRUE(c->curse);
        EXPECT_TRUE(t.perks->GetPerk(c->upgradeID).available) << c->upgradeID;
    }
    EXPECT_EQ(t.paint->heading->text, "CHOOSE A CURSE");
    for (ArcadeUpgrade* c : t.Roll(2)) EXPECT_FALSE(c->curse);
    EXPECT_EQ(t.paint->heading->text, "CHOOSE AN UPGRADE");
}

TEST(CardsTest, AnUpgradePauseOffersCarriedWeaponsWithSevenAndShipUpgradesWithNone) {
    CardScene t;
    t.picker->waveTypes = {Kind::one};
    // Seven, and all nine once cards have brought the last two aboard.
    for (int carried : {7, 9}) {
        t.Equip(carried);
        for (int roll = 0; roll < 20; ++roll) {
            const std::vector<ArcadeUpgrade*> shown = t.Roll(2);
            ASSERT_EQ(shown.size(), 3u);
            for (ArcadeUpgrade* c : shown)
                EXPECT_TRUE(c->weapon && t.stats->weaponsDict[c->upgradeID].equipped)
                    << c->upgradeID;
        }
    }
    t.Equip(0);
    for (int roll = 0; roll < 20; ++roll) {
        for (ArcadeUpgrade* c : t.Roll(2)) EXPECT_FALSE(c->weapon) << c->upgradeID;
    }
}

// A card for an item at its last level would do nothing when taken.
TEST(CardsTest, NothingFullyUpgradedIsEverDealt) {
    CardScene t;
    t.picker->waveTypes = {Kind::one};
    for (StatsHolder::upgradeReference& u : t.stats->upgrades)
        u.level = u.name == "damage" || u.name == "luck" ? 0 : u.length;
    t.Equip(3, 4);  // at their last level
    for (int roll = 0; roll < 20; ++roll) {
        const std::vector<ArcadeUpgrade*> shown = t.Roll(2);
        ASSERT_EQ(shown.size(), 2u) << "two things are left to take: the third card stays away";
        for (ArcadeUpgrade* c : shown) {
            EXPECT_FALSE(c->weapon);
            EXPECT_TRUE(c->upgradeID == "damage" || c->upgradeID == "luck") << c->upgradeID;
        }
    }
}

TEST(CardsTest, ACurseTakenTwiceActsTwiceAndLightsOneIconFromTheLeft) {
    CardScene t;
    const float size = t.ship->transform().localScale().x;
    ArcadeUpgrade& card = *t.cards[0];
    card.SetCurse("growth");
    card.Upgrade("taken");
    EXPECT_FLOAT_EQ(t.ship->transform().localScale().x, size * 1.5f);
    ASSERT_TRUE(t.bar->slots[0].filled);
    EXPECT_EQ(t.bar->slots[0].curseName, "growth");
    EXPECT_TRUE(t.bar->slots[0].anim->gameObject().activeSelf());
    EXPECT_FALSE(t.bar->slots[1].anim->gameObject().activeSelf());

    t.picker->waveTypes = {Kind::curse};
    bool offeredAgain = false;
    for (int roll = 0; roll < 30 && !offeredAgain; ++roll) {
        for (ArcadeUpgrade* c : t.Roll(2)) offeredAgain = offeredAgain || c->upgradeID == "growth";
    }
    EXPECT_TRUE(offeredAgain) << "a curse that may be taken again stays on offer";
    card.SetCurse("growth");
    card.Upgrade("taken");
    EXPECT_FLOAT_EQ(t.ship->transform().localScale().x, size * 2.25f);

    // A curse earlier in the registry takes the first slot; the bar stays in registry order.
    card.SetCurse("ammo vamp");
    card.Upgrade("taken");
    EXPECT_EQ(t.bar->slots[0].curseName, "ammo vamp");
    EXPECT_EQ(t.bar->slots[1].curseName, "growth");
    EXPECT_TRUE(t.bar->slots[1].anim->gameObject().activeSelf());
}

TEST(CardsTest, TheTableIsAContentFaultWhenItCannotCoverTheRun) {
    TempFolder dir;
    const std::string path = dir.path() + "/cards.json";
    auto write = [&](const std::string& text) { std::ofstream(path) << text; };
    UpgradePicker::Needs needs{4, 3, 10, 5, false};
    write(R"({"cards": 3, "curseIconSlots": 5, "waveTypes": ["one", "curse", "two", "one"]})");
    EXPECT_EQ(UpgradePicker::LoadTable(path, needs).waveTypes.size(), 4u);

    struct Case {
        const char* json;
        const char* fault;
    };
    const Case cases[] = {
        {R"({"cards": 3, "curseIconSlots": 5, "waveTypes": ["one", "two", "one"]})",
         "waveTypes: has 3 pauses but a run can pause 4 times"},
        {R"({"cards": 3, "curseIconSlots": 5, "waveTypes": ["one", "weapon", "weapon", "one"]})",
         "2 weapon pauses of 3 cards need 4 weapons to offer"},
        {R"({"cards": 3, "curseIconSlots": 5, "waveTypes": ["curse", "curse", "curse", "curse"]})",
         "4 curse pauses need 6 curses to deal"},
        {R"({"cards": 3, "curseIconSlots": 4, "waveTypes": ["one", "one", "one", "one"]})",
         "curseIconSlots: 4 icon slots cannot show 5 curses"},
        {R"({"cards": 3, "curseIconSlots": 5, "waveTypes": ["one", "three", "one", "one"]})",
         "waveTypes[1]: 'three' is not one, two, weapon or curse"},
    };
    for (const Case& c : cases) {
        write(c.json);
        try {
            UpgradePicker::LoadTable(path, needs);
            ADD_FAILURE() << "accepted " << c.json;
        } catch (const ContentError& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find(c.fault), std::string::npos) << what;
            EXPECT_NE(what.find("cards.json"), std::string::npos) << what;
        }
    }
    UpgradePicker::Needs noUpgrades = needs;
    noUpgrades.upgradeLevels = 0;
    write(R"({"cards": 3, "curseIconSlots": 5, "waveTypes": ["one", "one", "one", "one"]})");
    EXPECT_THROW(UpgradePicker::LoadTable(path, noUpgrades), ContentError);
}

}  // namespace
}  // namespace soul::test
