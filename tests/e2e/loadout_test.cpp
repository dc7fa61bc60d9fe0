#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/shop/ShopScene.h"
#include "economy/ShopManager.h"
#include "economy/WeaponIcon.h"
#include "economy/WeaponSelector.h"
#include "platform/core/Core.h"
#include "platform/store/TempFolder.h"
#include "platform/ui/RectTransform.h"
#include "run/GameChanger.h"
#include "ship/BaseWeapon.h"
#include "ship/ShipMain.h"
#include "state/StatsHolder.h"
#include "support/GameContent.h"
#include "support/SceneFixture.h"

namespace soul::test {
namespace {

using namespace platform;

void ClickOn(SceneFixture& fx, const std::string& name) {
    GameObject* obj = FindGameObject(name);
    ASSERT_TRUE(obj) << name;
    ASSERT_TRUE(obj->activeInHierarchy()) << name;
    fx.Click(obj->GetComponent<RectTransform>()->GetScreenRect().center());
}

BaseWeapon* Carried(const std::string& name) {
    for (const Ref<BaseWeapon>& w : ShipMain::instance->weaponsList)
        if (w && w->myName == name) return w.get();
    return nullptr;
}

// After the first chapter's boss: the player buys a shotgun, puts it in the second slot on
// the way out of the workshop, and fires it in the second chapter.
TEST(LoadoutTest, AShotgunBoughtAfterChapterOneIsEquippedAndFiresInChapterTwo) {
    TempFolder dir;
    SceneFixture fx(3, 1.0f / 30.0f);
    StartGameContent(fx, dir.path());
    fx.engine().LoadSceneNow(kShopScene);
    fx.Frames(1);
    StatsHolder& stats = *StatsHolder::instance;
    stats.chapter = 2;
    stats.started = true;
    stats.showTutorial = false;
    stats.soulsBanked = 2000;
    ShopManager::instance->RedrawButtons();

    ClickOn(fx, "SHOTGUN");
    ClickOn(fx, "BUY");
    ASSERT_EQ(stats.weaponsDict["shotgun"].level, 1);
    EXPECT_FALSE(stats.weaponsDict["shotgun"].equipped) << "bought is not yet carried";

    ClickOn(fx, "CONTINUE");
    ClickOn(fx, "Slot 2");
    // The standard gun sits in slot 1, so the offer holds the shotgun alone, at its first place.
    ASSERT_TRUE(WeaponSelector::instance);
    std::vector<std::string> offered;
    for (const Ref<WeaponIcon>& icon : WeaponSelector::instance->icons)
        if (icon && icon->gameObject().activeSelf()) offered.push_back(icon->weaponName);
    EXPECT_EQ(offered, std::vector<std::string>{"shotgun"});
    ClickOn(fx, "Offer SHOTGUN");
    EXPECT_FALSE(WeaponSelector::instance->gameObject().activeSelf());
    ClickOn(fx, "FIGHT");
    fx.Step(1.0f);
    ASSERT_EQ(fx.scene().name(), "Section2");
    EXPECT_TRUE(stats.weaponsDict["shotgun"].equipped);
    EXPECT_EQ(stats.weaponsDict["shotgun"].slot, 1);
    EXPECT_EQ(stats.weaponsDict["standard"].slot, 0);

    // The tutorial and the title card hold the arena.
    for (int i = 0; i < 30 * 12 && GameChanger::instance->paused; ++i) {
        GameObject* gotIt = FindGameObject("GOT IT");
        if (gotIt && gotIt->activeInHierarchy()) ClickOn(fx, "GOT IT");
        fx.Frames(1);
    }
    ASSERT_FALSE(GameChanger::instance->paused);
    BaseWeapon* shotgun = Carried("shotgun");
    ASSERT_NE(shotgun, nullptr);
    fx.PressKey(Key::Alpha2);
    fx.Frames(2);
    ASSERT_EQ(ShipMain::instance->activeWeapon.get(), shotgun);
    const int before = shotgun->ammo;
    EXPECT_GT(before, 0);
    fx.Tap(vec2(900.0f, 500.0f));
    fx.Frames(2);
    EXPECT_EQ(shotgun->ammo, before - 1) << "the shotgun fired";
}

}  // namespace
}  // namespace soul::test
