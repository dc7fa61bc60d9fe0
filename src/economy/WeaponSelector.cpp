#include "economy/WeaponSelector.h"

#include "economy/ContinueFromShop.h"
#include "economy/WeaponIcon.h"
#include "economy/WeaponSlot.h"
#include "presentation/AudioManager.h"
#include "run/GameChanger.h"
#include "state/StatsHolder.h"

namespace soul {

using namespace platform;

namespace {

void Play(const char* sound) {
    if (AudioManager* audio = AudioManager::instance.get()) audio->Play(sound);
}

}  // namespace

void WeaponSelector::Awake() {
    instance = this;
    const StatsHolder* stats = StatsHolder::instance.get();
    if (stats) {
        for (size_t i = 0; i < stats->weaponRefs.size() && i < icons.size(); ++i) {
            const StatsHolder::weaponReference& w = stats->weaponRefs[i];
            WeaponIcon* icon = icons[i].get();
            const int slot = w.slot;
            if (!icon || !w.equipped || slot < 0 || slot >= static_cast<int>(allSlots.size()))
                continue;
            selectedSlot = allSlots[static_cast<size_t>(slot)];
            AddWeapon(*icon);
        }
    }
    selectedSlot.reset();
    gameObject().SetActive(false);
}

void WeaponSelector::OnDestroy() {
    if (instance.get() == this) instance.reset();
}

void WeaponSelector::OnEnable() {
    const StatsHolder* stats = StatsHolder::instance.get();
    size_t place = 0;
    for (const Ref<WeaponIcon>& ref : icons) {
        WeaponIcon* icon = ref.get();
        if (!icon) continue;
        const bool owned = stats && stats->weaponsDict.contains(icon->weaponName) &&
                           stats->weaponsDict[icon->weaponName].level > 0;
        const bool offered = owned && !icon->equipped && place < iconPlaces.size();
        icon->gameObject().SetActive(offered);
        if (!offered) continue;
        // Packed from the first place, whatever the weapon's place in the table.
        const GameObject* at = iconPlaces[place++].get();
        const RectTransform* from = at ? at->GetComponent<RectTransform>() : nullptr;
        RectTransform* to = icon->gameObject().GetComponent<RectTransform>();
        if (from && to) to->anchoredPosition = from->anchoredPosition;
    }
}

void WeaponSelector::AddWeapon(WeaponIcon& icon) {
    WeaponSlot* slot = selectedSlot.get();
    if (slot) {
        icon.equipped = true;
        slot->myInfo = {icon.myImage, icon.weaponName, true};
        WeaponIcon* before = slot->equippedWeapon.get();
        if (before && before != &icon) before->equipped = false;
        slot->equippedWeapon = &icon;
        Play("Equip");
    }
    RedrawSlots();
    gameObject().SetActive(false);
}

void WeaponSelector::Unequip() {
    if (WeaponSlot* slot = selectedSlot.get()) {
        slot->myInfo = {emptySlotGraphic, "", false};
        if (WeaponIcon* before = slot->equippedWeapon.get()) before->equipped = false;
        slot->equippedWeapon.reset();
    }
    RedrawSlots();
    gameObject().SetActive(false);
}

void WeaponSelector::Close() {
    RedrawSlots();
    gameObject().SetActive(false);
}

void WeaponSelector::RedrawSlots() {
    for (const Ref<WeaponSlot>& slot : allSlots)
        if (slot) slot->Redraw();
}

bool WeaponSelector::CommitWeapons() {
    StatsHolder* stats = StatsHolder::instance.get();
    if (!stats) return false;
    bool any = false;
    for (const Ref<WeaponSlot>& slot : allSlots) {
        if (slot && !slot->myInfo.myName.empty() &&
            stats->weaponsDict.contains(slot->myInfo.myName))
            any = true;
    }
    if (!any) {
        // Nothing is written: the ship keeps the weapons it had until the player picks one.
        if (GameObject* warning = noWeaponWarning.get()) warning->SetActive(true);
        return false;
    }
    for (StatsHolder::weaponReference& w : stats->weaponRefs) w.equipped = false;
    int next = 0;
    for (const Ref<WeaponSlot>& slot : allSlots) {
        if (!slot || slot->myInfo.myName.empty() ||
            !stats->weaponsDict.contains(slot->myInfo.myName))
            continue;
        StatsHolder::weaponReference& w = stats->weaponsDict[slot->myInfo.myName];
        w.equipped = true;
        w.slot = next++;
    }
    if (ContinueFromShop* way = wayOut.get()) {
        way->Continue();  // which saves the loadout too
        return true;
    }
    // Kept at once, so a crash in the next chapter does not cost the loadout.
    stats->Save();
    const GameChanger* arena = GameChanger::instance.get();
    if (arena && arena->thisChapter == stats->chapter) {
        SceneManager::LoadScene(SceneManager::GetActiveScene().name());
    } else {
        SceneManager::LoadScene(kLoadingScene);
    }
    return true;
}

void WeaponSelector::CloseWarning() {
    if (GameObject* warning = noWeaponWarning.get()) warning->SetActive(false);
}

}  // namespace soul
