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

struct RecordingIcons : PerkIconSink {
    std::vector<std::pair<std::string, std::string>> sent;
    RecordingIcons() { current = this; }
    ~RecordingIcons() override { current = nullptr; }
    void SendTrigger(const std::string& p, const std::string& t) override {
        sent.emplace_back(p, t);
    }
};

PerkManager& MakeRegistry(SceneFixture& fx, bool arcade) {
    PerkManager* out = nullptr;
    fx.Build([&](Scene& s) {
        auto& pm = s.CreateObject("Perks").AddComponent<PerkManager>();
        pm.arcadeMode = arcade;
        for (const std::string& name : PerkManager::TestedNames()) {
            pm.perks.push_back({true, name, "", "", false, false, false});
        }
        pm.mace = Prefab{"mace", [](GameObject& root) { root.tag = "ENEMY"; }};
        out = &pm;
    });
    return *out;
}

TEST(PerkManagerTest, ArcadeModeOffMeansNoPerkAndNoIcon) {
    SceneFixture fx;
    RecordingIcons icons;
    PerkManager& pm = MakeRegistry(fx, false);
    pm.GetPerk("glass cannon").enabled = true;
    EXPECT_FALSE(pm.CheckPerk("glass cannon", "good"));
    EXPECT_FALSE(pm.CheckPerk("glass cannon", ""));
    EXPECT_TRUE(icons.sent.empty());
}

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
    EXPECT_FALSE(pm.CheckPerk("growth", "oneShot"));
    EXPECT_TRUE(pm.CheckPerk("growth", ""));
    // Picking it again clears oneShot, so it fires again.
    pm.GetPerk("growth").oneShot = false;
    pm.ActivateOneShotPerks();
    EXPECT_FLOAT_EQ(ship.transform().localScale().x, 2.25f);
}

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

TEST(PerkManagerTest, ShippedPerkListHoldsEveryTestedName) {
    const auto perks =
        PerkManager::LoadPerkList(std::string(SOUL_SOURCE_ASSETS) + "/data/perks.json");
    EXPECT_EQ(perks.size(), PerkManager::TestedNames().size());
    for (const auto& p : perks) EXPECT_FALSE(p.perkDescription.empty()) << p.perkName;
}

TEST(PerkManagerTest, DuplicateAndMissingNamesAreNamed) {
    const std::string dir = ::testing::TempDir();
    const std::string path = dir + "/perks_bad.json";
    {
        std::FILE* f = std::fopen(path.c_str(), "w");
        std::fputs(R"({"perks":[{"perkName":"growth"},{"perkName":"growth"}]})", f);
        std::fclose(f);
    }
    try {
        PerkManager::LoadPerkList(path);
        FAIL();
    } catch (const ContentError& e) {
        const std::string msg = e.what();
        EXPECT_NE(msg.find("duplicate 'growth'"), std::string::npos) << msg;
        EXPECT_NE(msg.find("missing 'escapist'"), std::string::npos) << msg;
    }
}

}  // namespace
