#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "content/shop/ShopCatalog.h"
#include "content/shop/ShopScene.h"
#include "economy/ShopManager.h"
#include "platform/core/Core.h"
#include "platform/store/TempFolder.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "state/DesignerTables.h"
#include "state/StatsHolder.h"
#include "support/GameContent.h"
#include "support/SceneFixture.h"

namespace soul::test {
namespace {

using namespace platform;

/// The workshop as the program builds it, with the shipped tables, driven by the mouse.
class ShopSceneTest : public ::testing::Test {
  protected:
    ShopSceneTest() {
        StartGameContent(fx, dir.path());
        // An empty scene under this name gives the CONTINUE button somewhere to lead.
        fx.engine().RegisterScene("LoadingScreen", [](Scene&) {});
        fx.engine().LoadSceneNow(kShopScene);
        fx.Frames(1);
    }
    ~ShopSceneTest() override { StatsHolder::instance.reset(); }

    // The object must be active in the hierarchy, so an item on a closed tab fails here with its
    // name. An ASSERT ends this helper, not the calling test.
    void ClickOn(const char* name) {
        GameObject* obj = FindGameObject(name);
        ASSERT_TRUE(obj) << name;
        ASSERT_TRUE(obj->activeInHierarchy()) << name;
        fx.Click(obj->GetComponent<RectTransform>()->GetScreenRect().center());
    }
    // Finds a label by its object name among the children. A missing label yields "<no Title>",
    // which fails the comparison with a readable message; the panel itself must exist.
    std::string TextOf(const char* object, const char* label) {
        GameObject* panel = FindGameObject(object);
        for (Text* t : panel->GetComponentsInChildren<Text>()) {
            if (t->gameObject().name == label) return t->text;
        }
        return "<no " + std::string(label) + ">";
    }

    TempFolder dir;
    SceneFixture fx;
};

TEST_F(ShopSceneTest, APlayerPicksAWeaponBuysItSwitchesTabsAndLeaves) {
    StatsHolder& stats = *StatsHolder::instance;
    stats.soulsBanked = 2000;
    ShopManager::instance->UpdateSoulsText();
    ShopManager::instance->RedrawButtons();
    ShopManager::instance->SetAllIndicators();
    EXPECT_EQ(ShopManager::instance->soulstext->text, "2000 Souls Remaining");
    EXPECT_TRUE(ShopManager::instance->weaponIndic->activeSelf());

    ClickOn("MINIGUN");
    ASSERT_TRUE(ShopManager::instance->USP->activeSelf());
    const int price = stats.weaponsDict["minigun"].stats[1].price;
    EXPECT_EQ(TextOf("SidePanel", "Title"), "MINIGUN");
    EXPECT_EQ(TextOf("SidePanel", "Price"), "PRICE: " + std::to_string(price));
    EXPECT_EQ(TextOf("SidePanel", "Next"), stats.weaponsDict["minigun"].stats[1].description);

    ClickOn("BUY");
    EXPECT_EQ(stats.weaponsDict["minigun"].level, 1);
    EXPECT_EQ(stats.soulsBanked, 2000 - price);
    EXPECT_TRUE(ShopManager::instance->sparks->activeSelf());
    fx.Step(1.0f);
    EXPECT_FALSE(ShopManager::instance->sparks->activeSelf());  // the burst puts itself away

    ClickOn("COLLECTABLES");
    ClickOn("SOUL MAGNET");
    EXPECT_EQ(TextOf("SidePanel", "Title"), "SOUL MAGNET");
    EXPECT_EQ(TextOf("SidePanel", "Next"), stats.upgradeDict["magnet"].stats[1].nextText);
    EXPECT_FALSE(ShopManager::instance->weaponButtons[1]->gameObject().activeInHierarchy());

    // The way out passes the loadout; the gun already in slot 1 lets the player straight on.
    ClickOn("CONTINUE");
    EXPECT_TRUE(FindGameObject("Loadout")->activeSelf());
    ClickOn("FIGHT");
    fx.Frames(1);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "LoadingScreen");
}

TEST_F(ShopSceneTest, TheTabOnShowIsMarkedAndATabSwitchClosesTheSidePanel) {
    auto marked = [](const char* tab) {
        Transform* mark = FindGameObject(tab)->transform().Find("Selected");
        return mark && mark->gameObject().activeInHierarchy();
    };
    fx.Frames(1);
    EXPECT_TRUE(marked("WEAPONS"));
    EXPECT_FALSE(marked("PASSIVES"));
    EXPECT_FALSE(marked("COLLECTABLES"));
    ClickOn("MINIGUN");
    ASSERT_TRUE(ShopManager::instance->USP->activeSelf());

    ClickOn("PASSIVES");
    fx.Frames(1);
    EXPECT_FALSE(ShopManager::instance->USP->activeSelf()) << "the minigun is not on this tab";
    EXPECT_TRUE(marked("PASSIVES"));
    EXPECT_FALSE(marked("WEAPONS"));
}

TEST(ShopCatalogTest, EveryItemOfTheTablesHasOneShelfAndEveryShelfItemExists) {
    // No fixture starts the content here, so the assets path must be set before the tables are
    // read.
    Application::assetsPath = SOUL_SOURCE_ASSETS;
    EXPECT_NO_THROW(ShopCatalog::CheckShipped());
    DesignerTables tables = DesignerTables::Shipped();
    // Breaks the tables in both directions: the removed last row leaves a shelf item with no data,
    // and the added weapon has data but no shelf. Copying an existing row keeps everything but the
    // name plausible.
    tables.upgrades.pop_back();
    tables.weapons.push_back(tables.weapons.front());
    tables.weapons.back().name = "railgun";
    try {
        ShopCatalog::Check(tables);
        FAIL() << "a broken catalogue passed";
    } catch (const ContentError& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find("weapon 'railgun' has no place in the shop"), std::string::npos)
            << what;
        // Both messages are expected in one exception, so the check has to collect its findings
        // before it throws.
        EXPECT_NE(what.find("the shop sells 'soulDrop', which no table lists"), std::string::npos)
            << what;
    }
}

TEST_F(ShopSceneTest, EveryItemNameFitsInsideItsTile) {
    // A word wider than its tile cannot wrap and spills over the tile's border.
    int names = 0;
    for (Component* c : fx.scene().components()) {
        auto* label = dynamic_cast<Text*>(c);
        if (!label || label->gameObject().name != "Name") continue;
        ++names;
        const float width = label->GetComponent<RectTransform>()->sizeDelta.x;
        const std::string name = label->text;
        std::string word;
        std::istringstream words(name);
        while (words >> word) {
            label->text = word;
            EXPECT_LE(label->preferredSize().x, width) << word << " in " << name;
        }
        label->text = name;
    }
    EXPECT_GT(names, 0) << "the tiles carry their names";
}

}  // namespace
}  // namespace soul::test
