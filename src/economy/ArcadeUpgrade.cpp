#include "economy/ArcadeUpgrade.h"

#include "economy/CurseIcons.h"
#include "economy/PerkManager.h"
#include "economy/UpgradePicker.h"
#include "platform/render/SpriteLibrary.h"
#include "presentation/AudioManager.h"
#include "presentation/HUD_Manager.h"
#include "presentation/HealthBar.h"
#include "presentation/HudPicker.h"
#include "ship/BaseWeapon.h"
#include "ship/FuelCounter.h"
#include "ship/ShipMain.h"
#include "ship/ShipTimeSheild.h"
#include "state/StatsHolder.h"

namespace soul {

using namespace platform;

void ArcadeUpgrade::SetUpgrade(const std::string& ID, bool isWeapon) {
    StatsHolder& stats = *StatsHolder::instance;
    curse = false;
    upgradeID = ID;
    weapon = isWeapon;
    std::string description;
    const Sprite* picture = nullptr;
    if (isWeapon) {
        const StatsHolder::weaponReference& w = stats.weaponsDict[ID];
        level = w.level;
        const size_t next = static_cast<size_t>(level + 1);
        if (next < w.stats.size()) description = w.stats[next].description;
        picture = w.weaponSprite;
    } else {
        const StatsHolder::upgradeReference& u = stats.upgradeDict[ID];
        level = u.level;
        const size_t next = static_cast<size_t>(level + 1);
        if (next < u.stats.size()) description = u.stats[next].nextText;
        picture = u.myGraphic;
    }
    if (Text* t = upgradeName.get()) t->text = ID;
    if (Text* t = nextText.get()) t->text = description;
    if (Image* i = upgradeImage.get()) i->sprite = picture;
}

void ArcadeUpgrade::SetCurse(const std::string& ID) {
    curse = true;
    upgradeID = ID;
    const PerkManager::Perk& perk = PerkManager::instance->GetPerk(ID);
    if (Text* t = upgradeName.get()) t->text = perk.perkName;
    if (Text* t = nextText.get()) t->text = perk.perkDescription;
    if (Image* i = upgradeImage.get()) i->sprite = SpriteLibrary::Get().Find(perk.perkSprite);
}

void ArcadeUpgrade::Upgrade(const std::string& trigger) {
    if (AudioManager* audio = AudioManager::instance.get()) audio->Play("CardTake");
    if (curse) {
        PerkManager& registry = *PerkManager::instance;
        PerkManager::Perk& perk = registry.GetPerk(upgradeID);
        perk.enabled = true;
        // Cleared so that a curse taken again acts again.
        perk.oneShot = false;
        if (Animator* a = menuAnim.get()) a->SetTrigger(trigger);
        if (CurseIcons* bar = CurseIcons::instance.get()) bar->FillSlots();
        registry.ActivateOneShotPerks();
        return;
    }
    if (weapon) {
        TakeWeapon();
    } else {
        StatsHolder::upgradeReference& u = StatsHolder::instance->upgradeDict[upgradeID];
        // A card dealt for the last level cannot lift the upgrade past its table.
        if (u.level < u.length) u.level += 1;
    }
    UpdateStats();
    if (Animator* a = menuAnim.get()) a->SetTrigger(trigger);
}

void ArcadeUpgrade::TakeWeapon() {
    StatsHolder::weaponReference& w = StatsHolder::instance->weaponsDict[upgradeID];
    if (w.level + 1 < static_cast<int>(w.stats.size())) w.level += 1;
    ShipMain* ship = ShipMain::instance.get();
    UpgradePicker* picker = UpgradePicker::instance.get();
    HUD_Manager* hud = HUD_Manager::instance.get();
    // Adding a weapon reads its stats, which writes its count to the HUD.
    const std::string shownAmmo = hud && hud->ammoText ? hud->ammoText->text : "";
    if (!w.equipped) {
        w.equipped = true;
        const int added = picker ? ++picker->numberOfWeapons : 1;
        w.slot = added;
        if (ship) ship->AddWeaponScript(w.name);
        if (hud && w.myHudElement) hud->AddWeapon(*w.myHudElement, added);
        if (HudPicker* hp = HudPicker::instance.get()) hp->SetOpacity();
    }
    if (!ship) return;
    // The weapon behind the card comes full; the ship keeps it at place slot + 2.
    for (const Ref<BaseWeapon>& held : ship->weaponsList) {
        BaseWeapon* bw = held.get();
        if (!bw || bw->myName != w.name) continue;
        bw->CalculateStats();
        if (bw->myStats) bw->ammo = bw->maxAmmo = bw->myStats->maxAmmo;
    }
    // Then the HUD shows the active weapon again. The stunned and escape weapons stand in for
    // a moment and have no levels to read.
    BaseWeapon* active = ship->activeWeapon.get();
    if (active && StatsHolder::instance->weaponsDict.contains(active->myName)) {
        active->CalculateStats();
        active->SetAmmoText();
    } else if (hud && hud->ammoText) {
        hud->ammoText->text = shownAmmo;
    }
}

void ArcadeUpgrade::UpdateStats() {
    if (HealthBar* bar = HealthBar::instance.get()) bar->UpdateHealth();
    if (FuelCounter* fuel = FuelCounter::instance.get()) fuel->UpdateFuel();
    if (ShipMain* ship = ShipMain::instance.get(); ship && ship->timeSheild)
        ship->timeSheild->SetStats();
}

}  // namespace soul
