#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/WeaponIcon.h"
#include "economy/WeaponSelector.h"
#include "economy/WeaponSlot.h"
#include "platform/core/Core.h"
#include "platform/render/SpriteFactory.h"
#include "platform/store/StartSaveStore.h"
#include "platform/store/TempFolder.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "state/StatsHolder.h"
#include "support/SceneFixture.h"

namespace soul::test {
namespace {

using namespace platform;

/// The loadout over the shipped weapons with two slots: the standard gun carried in the
/// first, the shotgun and the sniper owned, the rest not bought.
struct LoadoutScene {
    TempFolder dir;
    SceneFixture fx;
    StatsHolder* stats = nullptr;
    WeaponSelector* selector = nullptr;
    std::vector<WeaponSlot*> slots;
    GameObject* warning = nullptr;
    int loads = 0;

    LoadoutScene() {
        Application::assetsPath = SOUL_SOURCE_ASSETS;
        StartSaveStore(fx.engine(), dir.path());
        fx.engine().RegisterScene(WeaponSelector::kLoadingScene, [this](Scene&) { ++loads; });
        fx.Build([this](Scene& s) {
            GameObject& holder = s.CreateObject("Stats");
            stats = &holder.AddComponent<StatsHolder>();
        });
        fx.Frames(1);
        stats->weaponsDict["shotgun"].level = 1;
        stats->weaponsDict["sniper"].level = 2;
        GameObject& screen = fx.Create("Loadout");
        screen.SetActive(false);
        for (int i = 0; i < 2; ++i) {
            GameObject& obj = fx.Create("Slot");
            WeaponSlot& slot = obj.AddComponent<WeaponSlot>();
            slot.image = &obj.AddComponent<Image>();
            slots.push_back(&slot);
        }
        GameObject& offer = fx.Create("Offer");
        offer.transform().SetParent(&screen.transform());
        selector = &offer.AddComponent<WeaponSelector>();
        selector->emptySlotGraphic = &SpriteFactory::Circle(0.1f);
        for (size_t i = 0; i < stats->weaponRefs.size(); ++i) {
            GameObject& place = fx.Create("Place");
            place.AddComponent<RectTransform>().anchoredPosition = vec2(100.0f * i, 0.0f);
            selector->iconPlaces.emplace_back(place);
            GameObject& obj = fx.Create(stats->weaponRefs[i].name);
            obj.AddComponent<RectTransform>();
            WeaponIcon& icon = obj.AddComponent<WeaponIcon>();
            icon.weaponName = stats->weaponRefs[i].name;
            icon.myImage = &SpriteFactory::Circle(0.2f + 0.01f * i);
            selector->icons.emplace_back(icon);
        }
        for (WeaponSlot* slot : slots) {
            slot->weaponSelector = offer;
            selector->allSlots.emplace_back(*slot);
        }
        warning = &fx.Create("Warning");
        warning->SetActive(false);
        selector->noWeaponWarning = warning;
        screen.SetActive(true);  // the offer wakes, fills the slots and hides
    }
    ~LoadoutScene() { StatsHolder::instance.reset(); }

    std::vector<std::string> Offered() {
        std::vector<std::string> out;
        for (const Ref<WeaponIcon>& icon : selector->icons)
            if (icon->gameObject().activeSelf()) out.push_back(icon->weaponName);
        return out;
    }
    WeaponIcon& Icon(const std::string& name) {
        for (const Ref<WeaponIcon>& icon : selector->icons)
            if (icon->weaponName == name) return *icon;
        throw std::logic_error(name);
    }
};

TEST(LoadoutScreenTest, AWeaponMovesToAnotherSlotOnlyAfterItIsTakenOut) {
    LoadoutScene t;
    EXPECT_FALSE(t.selector->gameObject().activeSelf());
    EXPECT_EQ(t.slots[0]->myInfo.myName, "standard");
    EXPECT_EQ(t.slots[0]->image->sprite, t.Icon("standard").myImage);

    t.slots[1]->OpenSelector();
    EXPECT_EQ(t.Offered(), (std::vector<std::string>{"shotgun", "sniper"}));
    // Packed from the first place, whatever their places in the table.
    EXPECT_EQ(t.Icon("shotgun").GetComponent<RectTransform>()->anchoredPosition, vec2(0.0f));
    EXPECT_EQ(t.Icon("sniper").GetComponent<RectTransform>()->anchoredPosition, vec2(100.0f, 0.0f));
    t.Icon("shotgun").AddWeapon();
    EXPECT_FALSE(t.selector->gameObject().activeSelf());
    EXPECT_EQ(t.slots[1]->myInfo.myName, "shotgun");

    // The shotgun sits in the second slot: the first slot's offer does not hold it.
    t.slots[0]->OpenSelector();
    EXPECT_EQ(t.Offered(), std::vector<std::string>{"sniper"});
    t.selector->Close();
    t.slots[1]->OpenSelector();
    t.selector->Unequip();
    EXPECT_FALSE(t.slots[1]->myInfo.filled);
    EXPECT_EQ(t.slots[1]->image->sprite, t.selector->emptySlotGraphic);
    t.slots[0]->OpenSelector();
    EXPECT_EQ(t.Offered(), (std::vector<std::string>{"shotgun", "sniper"}));
    t.Icon("shotgun").AddWeapon();
    EXPECT_EQ(t.slots[0]->myInfo.myName, "shotgun");
    EXPECT_FALSE(t.Icon("standard").equipped) << "the gun it replaced is offered again";

    EXPECT_TRUE(t.selector->CommitWeapons());
    t.fx.Frames(1);
    EXPECT_EQ(t.loads, 1);
    EXPECT_TRUE(t.stats->weaponsDict["shotgun"].equipped);
    EXPECT_EQ(t.stats->weaponsDict["shotgun"].slot, 0);
    EXPECT_FALSE(t.stats->weaponsDict["standard"].equipped);
}

TEST(LoadoutScreenTest, CommittingEverySlotEmptyWarnsAndStays) {
    LoadoutScene t;
    t.slots[0]->OpenSelector();
    t.selector->Unequip();
    EXPECT_FALSE(t.selector->CommitWeapons());
    t.fx.Frames(1);
    EXPECT_TRUE(t.warning->activeSelf());
    EXPECT_EQ(t.loads, 0);
    EXPECT_TRUE(t.stats->weaponsDict["standard"].equipped) << "nothing was written";
    t.selector->CloseWarning();
    EXPECT_FALSE(t.warning->activeSelf());
}

}  // namespace
}  // namespace soul::test
