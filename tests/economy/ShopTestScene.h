/*
 * Builds a small working shop in code and keeps pointers to its buttons, texts and marks, so that
 * a test can press a button and read what changed. The constructor opens the save store, has Build
 * wire the objects, sets the banked souls and one weapon level, and then runs a single frame.
 * Button names double as keys into the dictionaries of StatsHolder, which is how Named and Level
 * get from a name to a button and its level. The StatsHolder is reached through a static instance,
 * which the destructor clears so that the next scene starts without it.
 */
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "economy/ShopManager.h"
#include "economy/UniversalSidePanel.h"
#include "economy/UpgradeButton.h"
#include "economy/WeaponButton.h"
#include "platform/core/Core.h"
#include "platform/render/SpriteFactory.h"
#include "platform/store/StartSaveStore.h"
#include "platform/store/TempFolder.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "state/StatsHolder.h"
#include "support/SceneFixture.h"

namespace soul::test {

/// A shop with one tab per kind: weapons "standard" and "laser" (4 levels each, prices
/// 100, 200, 300), passive "armour" (length 3, prices 100, 200, 300) and collectable
/// "magnet" (length 2, prices 50, 80); the side panel with its texts and bar, and a tab
/// mark per tab. Saves go to a folder of its own.
struct ShopTestScene {
    // Declared before `fx` so that it is destroyed after it: the engine goes down while its save
    // folder still exists.
    TempFolder dir;
    SceneFixture fx;
    // These pointers own nothing. Build fills them with objects of the fixture's scene, so they
    // must not be used once `fx` is gone.
    StatsHolder* stats = nullptr;
    ShopManager* shop = nullptr;
    UniversalSidePanel* panel = nullptr;
    WeaponButton* standard = nullptr;
    WeaponButton* laser = nullptr;
    UpgradeButton* armour = nullptr;
    UpgradeButton* magnet = nullptr;
    platform::Text *souls = nullptr, *title = nullptr, *next = nullptr, *price = nullptr;
    platform::Transform* bar = nullptr;
    platform::GameObject *weaponIndic = nullptr, *passiveIndic = nullptr,
                         *collectibleIndic = nullptr;
    // Three different sizes, so a test can tell which brick a button shows. Build hands them to
    // the shop in the same order.
    const platform::Sprite* bricks[3] = {&platform::SpriteFactory::Circle(0.1f),
                                         &platform::SpriteFactory::Circle(0.2f),
                                         &platform::SpriteFactory::Circle(0.3f)};

    // The fixture's seed is fixed at 3, so each shop starts from the same one.
    explicit ShopTestScene(int soulsBanked = 0) : fx(3) {
        platform::StartSaveStore(fx.engine(), dir.path());
        fx.Build([&](platform::Scene& s) { Build(s); });
        // The state has loaded its (empty) save by now; the shop draws on its first frame.
        stats->soulsBanked = soulsBanked;
        // Set before the first frame, so the first drawing already counts "standard" as level 1;
        // the other levels are left as loaded.
        stats->weaponsDict["standard"].level = 1;
        fx.Frames(1);
    }
    // The body runs before the members are destroyed, so the instance is released while the engine
    // is still alive.
    ~ShopTestScene() { StatsHolder::instance.reset(); }

    // `length` is the index of the last entry, not their count: four entries with the free level 0
    // first give length 3. For "laser", stats[2] has price 200 and the text "laser level text
    // 200".
    static StatsHolder::weaponReference Weapon(const char* name) {
        StatsHolder::weaponReference w;
        w.name = name;
        w.type = "ShipStandardGun";
        w.length = 3;
        for (int price : {0, 100, 200, 300}) {
            StatsHolder::weaponStats s;
            s.price = price;
            s.description = std::string(name) + " level text " + std::to_string(price);
            w.stats.push_back(s);
        }
        return w;
    }
    // `prices` starts with the 0 of the unbought level and must not be empty, or `length` would be
    // -1. {0, 50, 80} gives length 2, and stats[2] costs 80.
    static StatsHolder::upgradeReference Upgrade(const char* name, std::vector<int> prices) {
        StatsHolder::upgradeReference u;
        u.name = name;
        u.length = static_cast<int>(prices.size()) - 1;
        for (int price : prices) {
            u.stats.push_back(
                {price, 0, 0, 0, std::string(name) + " next " + std::to_string(price)});
        }
        return u;
    }

    // An unknown name throws, so a misspelt one ends the test at once and no reference to a
    // missing button is handed out.
    UpgradeButton& Named(const std::string& name) {
        for (const auto& b : shop->upgradeButtons) {
            if (b->upgradeName == name) return *b;
        }
        throw std::logic_error("no button " + name);
    }
    // Weapons and upgrades keep their levels in separate dictionaries, and the button's `weapon`
    // flag picks the one to read. Named runs first, so a name without a button throws before
    // either dictionary is touched.
    int Level(const std::string& name) {
        return Named(name).weapon ? stats->weaponsDict[name].level : stats->upgradeDict[name].level;
    }

    /// Opens the side panel on `b`, as its press does.
    void Choose(UpgradeButton& b) { b.Clicked(); }

  private:
    // One template for both button classes, so they are wired alike. `name` must equal a name
    // given to Weapon or Upgrade, since it is the key under which the level is looked up.
    template <class B>
    B& Button(platform::Scene& s, platform::Transform& tab, const char* name) {
        platform::GameObject& o = s.CreateObject(name, &tab);
        B& b = o.AddComponent<B>();
        b.upgradeName = name;
        b.title = std::string("Title of ") + name;
        b.description = std::string("About ") + name;
        b.bg_Image = &o.AddComponent<platform::Image>();
        platform::GameObject& warn = s.CreateObject("Affordable", &o.transform());
        b.affordableWarn = &warn;
        return b;
    }
    platform::Text& Label(platform::Scene& s, platform::Transform& parent, const char* name) {
        return s.CreateObject(name, &parent).AddComponent<platform::Text>();
    }

    void Build(platform::Scene& s) {
        platform::GameObject& holder = s.CreateObject("Stats");
        // Kept inactive until both lists are filled, so that the component does not start on empty
        // ones.
        holder.SetActive(false);
        stats = &holder.AddComponent<StatsHolder>();
        stats->weaponRefs = {Weapon("standard"), Weapon("laser")};
        stats->upgrades = {Upgrade("armour", {0, 100, 200, 300}), Upgrade("magnet", {0, 50, 80})};
        holder.SetActive(true);

        platform::GameObject& root = s.CreateObject("Shop");
        // The same holds for the whole shop: everything below hangs under `root`, and nothing
        // there is active before the last pointer is set. The state was switched on first, so it
        // is there when the shop starts.
        root.SetActive(false);
        shop = &root.AddComponent<ShopManager>();
        for (int i = 0; i < 3; ++i) shop->bg_bricks[static_cast<size_t>(i)] = bricks[i];
        souls = &Label(s, root.transform(), "Souls");
        shop->soulstext = souls;

        platform::GameObject& weapons = s.CreateObject("Weapons", &root.transform());
        platform::GameObject& passives = s.CreateObject("Passives", &root.transform());
        platform::GameObject& collectables = s.CreateObject("Collectables", &root.transform());
        standard = &Button<WeaponButton>(s, weapons.transform(), "standard");
        laser = &Button<WeaponButton>(s, weapons.transform(), "laser");
        armour = &Button<UpgradeButton>(s, passives.transform(), "armour");
        magnet = &Button<UpgradeButton>(s, collectables.transform(), "magnet");
        shop->weaponButtons = {standard, laser};
        shop->passiveButtons = {armour};
        shop->collectibleButtons = {magnet};
        // Holds the buttons of all three tabs. Named searches only this list, so a new button has
        // to be added here as well as to its tab's list.
        shop->upgradeButtons = {standard, laser, armour, magnet};
        shop->activeItemPanel = &weapons;
        shop->passivePanel = &passives;
        shop->collectablePanel = &collectables;
        weaponIndic = &s.CreateObject("WeaponIndic", &root.transform());
        passiveIndic = &s.CreateObject("PassiveIndic", &root.transform());
        collectibleIndic = &s.CreateObject("CollectibleIndic", &root.transform());
        shop->weaponIndic = weaponIndic;
        shop->passiveIndic = passiveIndic;
        shop->collectibleIndic = collectibleIndic;

        platform::GameObject& side = s.CreateObject("SidePanel", &root.transform());
        panel = &side.AddComponent<UniversalSidePanel>();
        title = &Label(s, side.transform(), "Title");
        next = &Label(s, side.transform(), "Next");
        price = &Label(s, side.transform(), "Price");
        bar = &s.CreateObject("Bar", &side.transform()).transform();
        panel->titleText = title;
        panel->nextText = next;
        panel->priceText = price;
        panel->upgradeBar = bar;
        shop->USP = &side;
        shop->USP_script = panel;
        shop->sparks = &s.CreateObject("Sparks", &root.transform());
        shop->sparks2 = &s.CreateObject("Sparks2", &root.transform());
        shop->sparks->SetActive(false);
        shop->sparks2->SetActive(false);
        root.SetActive(true);
    }
};

}  // namespace soul::test
