/*
 * Checks how PerkManager answers perk queries, fires one-shot perks and loads its perk list. Most
 * tests build a registry with MakeRegistry, switch perks on through GetPerk and then compare the
 * answers of CheckPerk, with RecordingIcons standing in for the icons where the triggers sent to
 * them matter. The last two tests need no scene: they load the shipped JSON list and then several
 * broken ones, whose error text they search.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "economy/PerkManager.h"
#include "support/SceneFixture.h"
#include "support/TestShip.h"

namespace {

using namespace platform;
using soul::PerkIconSink;
using soul::PerkManager;
using soul::test::SceneFixture;

// Makes itself the current sink for as long as it lives, so triggers land in `sent` in the order
// they were sent. Keep one alive at a time: the destructor sets `current` to null whichever sink
// is current.
struct RecordingIcons : PerkIconSink {
    std::vector<std::pair<std::string, std::string>> sent;
    RecordingIcons() { current = this; }
    ~RecordingIcons() override { current = nullptr; }
    void SendTrigger(const std::string& p, const std::string& t) override {
        sent.emplace_back(p, t);
    }
};

// Lists one perk per tested name, none of them picked yet. The returned reference belongs to the
// scene in `fx` and lasts no longer than it.
PerkManager& MakeRegistry(SceneFixture& fx, bool arcade) {
    PerkManager* out = nullptr;
    fx.Build([&](Scene& s) {
        auto& pm = s.CreateObject("Perks").AddComponent<PerkManager>();
        pm.arcadeMode = arcade;
        for (const std::string& name : PerkManager::TestedNames()) {
            pm.perks.push_back({true, name, "", "", false, false, false});
        }
        // The tag is what lets a test count the maces that were spawned.
        pm.mace = Prefab{"mace", [](GameObject& root) { root.tag = "ENEMY"; }};
        out = &pm;
    });
    return *out;
}

// The perk is picked, so arcade mode alone accounts for both refusals.
TEST(PerkManagerTest, ArcadeModeOffMeansNoPerkAndNoIcon) {
    SceneFixture fx;
    RecordingIcons icons;
    PerkManager& pm = MakeRegistry(fx, false);
    pm.GetPerk("glass cannon").enabled = true;
    EXPECT_FALSE(pm.CheckPerk("glass cannon", "good"));
    EXPECT_FALSE(pm.CheckPerk("glass cannon", ""));
    EXPECT_TRUE(icons.sent.empty());
}

// Three valid queries leave two entries in `sent`: the one with an empty trigger returns its
// answer without telling the icon.
TEST(PerkManagerTest, TriggersReachTheIconAndEmptyTriggerTestsSilently) {
    SceneFixture fx;
    RecordingIcons icons;
    PerkManager& pm = MakeRegistry(fx, true);
    pm.GetPerk("dare devil").enabled = true;
    EXPECT_TRUE(pm.CheckPerk("dare devil", "good"));
    EXPECT_TRUE(pm.CheckPerk("dare devil", ""));
    EXPECT_FALSE(pm.CheckPerk("vampirism", "badIdle"));  // not picked, but the icon is told
    EXPECT_EQ(icons.sent, (std::vector<std::pair<std::string, std::string>>{
                              {"dare devil", "good"}, {"vampirism", "badIdle"}}));
    EXPECT_THROW(pm.CheckPerk("no such perk", ""), ContentError);
}

// Growth multiplies the ship's scale by 1.5 each time it fires. The second activation changes
// nothing, so the scale stays at 1.5 and there is one mace.
TEST(PerkManagerTest, OneShotPerkFiresOncePerPick) {
    SceneFixture fx;
    PerkManager& pm = MakeRegistry(fx, true);
    GameObject& ship = soul::test::AddTestShip(fx.scene()).gameObject();
    pm.GetPerk("growth").enabled = true;
    pm.GetPerk("mace").enabled = true;
    pm.ActivateOneShotPerks();
    pm.ActivateOneShotPerks();
    EXPECT_FLOAT_EQ(ship.transform().localScale().x, 1.5f);
    EXPECT_EQ(FindGameObjectsWithTag("ENEMY").size(), 1u);
    // The one-shot trigger is spent, while the empty trigger still reports the perk as picked.
    EXPECT_FALSE(pm.CheckPerk("growth", "oneShot"));
    EXPECT_TRUE(pm.CheckPerk("growth", ""));
    // Picking it again clears oneShot, so it fires again.
    pm.GetPerk("growth").oneShot = false;
    // Only growth was cleared, so it fires once more: 1.5 * 1.5 = 2.25.
    pm.ActivateOneShotPerks();
    EXPECT_FLOAT_EQ(ship.transform().localScale().x, 2.25f);
}

// `perkDict` maps a name to an index into `perks`. An index survives the list being reallocated,
// where a pointer or reference to an entry would not.
TEST(PerkManagerTest, PerksAddedAfterWakingLeaveTheEarlierOnesReachable) {
    SceneFixture fx;
    PerkManager& pm = MakeRegistry(fx, true);
    const size_t listed = pm.perks.size();
    // Enough to move the list in memory.
    for (size_t i = 0; i < 4 * listed + 16; ++i) pm.perks.push_back({});
    pm.GetPerk("growth").enabled = true;
    EXPECT_TRUE(pm.CheckPerk("growth", ""));
    EXPECT_TRUE(pm.perks[pm.perkDict.at("growth")].enabled);
}

// Equal counts are enough here because the loader itself rejects a list with a repeated or a
// missing name, as the next test shows.
TEST(PerkManagerTest, ShippedPerkListHoldsEveryTestedName) {
    const auto perks =
        PerkManager::LoadPerkList(std::string(SOUL_SOURCE_ASSETS) + "/data/perks.json");
    EXPECT_EQ(perks.size(), PerkManager::TestedNames().size());
    for (const auto& p : perks) EXPECT_FALSE(p.perkDescription.empty()) << p.perkName;
}

TEST(PerkManagerTest, EveryFaultOfThePerkListNamesFileEntryAndField) {
    const std::string path = ::testing::TempDir() + "/perks_bad.json";
    // Writes `text` to the file, loads it and returns the error message. A list that loads without
    // a fault gives an empty string, in which no expected text is found, so the case fails.
    auto faultOf = [&](const char* text) {
        std::FILE* f = std::fopen(path.c_str(), "w");
        std::fputs(text, f);
        std::fclose(f);
        try {
            PerkManager::LoadPerkList(path);
        } catch (const ContentError& e) {
            return std::string(e.what());
        }
        return std::string();
    };
    struct Case {
        const char* text;
        std::vector<std::string> expected;
    };
    // Several faults are expected from one load, so the loader has to gather them and not stop at
    // the first. An entry without a name is called by its place counted from 1, hence "perk 2".
    // The cut-off text has 11 characters, so column 12 is just past its end.
    const Case cases[] = {
        {R"({"perks":[{"perkName":"growth","perkDescription":"a"},
                      {"perkName":"growth","perkDescription":"b"}]})",
         {": perk 'growth': is listed twice", ": perks: no perk 'escapist'"}},
        // A file without the list is a content fault, not a crash.
        {R"({"perkz":[]})", {": perkz: unknown field", ": perks: missing"}},
        {R"({"perks":[{"perkName":"toxic","perkDescription":"",
                       "available":"yes","colour":1},{"perkDescription":"x"}]})",
         {": perk 'toxic': perkDescription: must not be empty",
          ": perk 'toxic': available: must be true or false",
          ": perk 'toxic': colour: unknown field", ": perk 2: perkName: missing"}},
        {R"({"perks": [)", {": is not valid JSON (line 1, column 12)"}},
    };
    for (const Case& c : cases) {
        const std::string fault = faultOf(c.text);
        for (const std::string& e : c.expected) {
            EXPECT_NE(fault.find(path + e), std::string::npos) << c.text << "\n" << fault;
        }
    }
}

}  // namespace
