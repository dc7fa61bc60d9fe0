#include "economy/UpgradePicker.h"

#include <algorithm>
#include <optional>

#include "economy/ArcadeUpgrade.h"
#include "economy/ColourChanger.h"
#include "menus/ArcadeTextFixer.h"
#include "platform/core/ContentFaults.h"
#include "platform/core/JsonFields.h"
#include "presentation/AudioManager.h"
#include "run/EventController.h"
#include "state/StatsHolder.h"

namespace soul {

using namespace platform;

namespace {

/// Draws a name uniformly from `list` and takes it out, so no two cards show one item.
template <class T>
T TakeRandom(std::vector<T>& list) {
    const int pick = Random::RangeInt(0, static_cast<int>(list.size()) - 1);
    T out = std::move(list[static_cast<size_t>(pick)]);
    list.erase(list.begin() + pick);
    return out;
}

bool FullyUpgraded(const StatsHolder::weaponReference& w) {
    return w.level + 1 >= static_cast<int>(w.stats.size());
}

}  // namespace

void UpgradePicker::Awake() {
    instance = this;
    numberOfWeapons = 0;
}

void UpgradePicker::OnDestroy() {
    if (instance.get() == this) instance.reset();
}

void UpgradePicker::OnEnable() {
    Roll();
}

UpgradePicker::waveType UpgradePicker::KindOf(const std::vector<waveType>& table, int waveCounter) {
    const int at = waveCounter - 2;
    if (at < 0 || at >= static_cast<int>(table.size())) return waveType::one;
    return table[static_cast<size_t>(at)];
}

UpgradePicker::waveType UpgradePicker::CurrentKind() const {
    const EventController* seq = EventController::instance.get();
    return KindOf(waveTypes, seq ? seq->waveNumber : 0);
}

void UpgradePicker::Roll() {
    const StatsHolder* stats = StatsHolder::instance.get();
    if (!stats) return;
    upgradeList.clear();
    for (const StatsHolder::upgradeReference& u : stats->upgrades)
        if (u.level != u.length) upgradeList.push_back(u.name);
    activeWeaponsList.clear();
    inactiveWeaponsList.clear();
    for (const StatsHolder::weaponReference& w : stats->weaponRefs) {
        // A carried weapon at its last level has no card to give.
        if (w.equipped && !FullyUpgraded(w)) activeWeaponsList.push_back(w.name);
        if (!w.equipped) inactiveWeaponsList.push_back(w.name);
    }
    perkList.clear();
    if (const PerkManager* registry = PerkManager::instance.get()) {
        for (const PerkManager::Perk& p : registry->perks)
            if (p.available && (!p.enabled || p.allowMultiple)) perkList.push_back(p);
    }
    const waveType kind = CurrentKind();
    for (const Ref<ArcadeUpgrade>& card : upgradeButtons)
        if (card) Deal(*card, kind);
    for (const Ref<ArcadeTextFixer>& fixer : textFixers)
        if (fixer) fixer->ResetText(false);
    if (AudioManager* audio = AudioManager::instance.get()) audio->Play("CardDeal");
}

void UpgradePicker::Deal(ArcadeUpgrade& card, waveType kind) {
    ColourChanger* paint = colours.get();
    GameObject& shown = card.gameObject();
    shown.SetActive(true);
    if (kind == waveType::curse && !perkList.empty()) {
        if (paint) paint->SetCurse();
        card.SetCurse(TakeRandom(perkList).perkName);
        return;
    }
    if (kind == waveType::weapon && !inactiveWeaponsList.empty()) {
        if (paint) paint->SetWeapon();
        card.SetUpgrade(TakeRandom(inactiveWeaponsList), true);
        return;
    }
    // An upgrade pause, and the fallback of a list that ran dry.
    if (paint) paint->SetUpgrade();
    int equipped = 0;
    for (const StatsHolder::weaponReference& w : StatsHolder::instance->weaponRefs)
        if (w.equipped) ++equipped;
    // Cards can bring a ninth weapon aboard: past seven every draw is a carried weapon.
    const int draw = Random::RangeInt(0, std::max(0, 7 - equipped));
    if (draw == 0 && equipped > 0 && !activeWeaponsList.empty()) {
        card.SetUpgrade(TakeRandom(activeWeaponsList), true);
    } else if (!upgradeList.empty()) {
        card.SetUpgrade(TakeRandom(upgradeList), false);
    } else if (!activeWeaponsList.empty()) {
        card.SetUpgrade(TakeRandom(activeWeaponsList), true);
    } else {
        // Nothing left to offer: the card stays off rather than dealing nothing.
        shown.SetActive(false);
    }
}

UpgradePicker::Table UpgradePicker::LoadTable(const std::string& path, const Needs& needs) {
    ContentFaults faults;
    Table table;
    const std::optional<nlohmann::json> doc = JsonFields::ReadFile(path, faults);
    if (doc) {
        JsonFields top(*doc, {path, "", ""}, faults,
                       {"waveTypes", "cards", "curseIconSlots", "notes"});
        top.Get("cards", table.cards);
        top.Check(table.cards >= 1, "cards", "must be at least 1");
        top.Get("curseIconSlots", table.curseIconSlots);
        int weaponPauses = 0, cursePauses = 0, upgradePauses = 0;
        if (const nlohmann::json* list = top.List("waveTypes")) {
            static const char* const names[] = {"one", "two", "weapon", "curse"};
            for (size_t i = 0; i < list->size(); ++i) {
                const ContentFaults::Place at = top.At("waveTypes").Item(i);
                std::string word;
                if (!JsonFields::Value((*list)[i], word, at, faults)) continue;
                int kind = -1;
                for (int k = 0; k < 4; ++k)
                    if (word == names[k]) kind = k;
                if (kind < 0) {
                    faults.Add(at, "'" + word + "' is not one, two, weapon or curse");
                    continue;
                }
                table.waveTypes.push_back(static_cast<waveType>(kind));
                if (kind == 2) ++weaponPauses;
                if (kind == 3) ++cursePauses;
                if (kind <= 1) upgradePauses += kind + 1;
            }
            if (static_cast<int>(list->size()) < needs.pauses) {
                faults.Add(top.At("waveTypes"), "has " + std::to_string(list->size()) +
                                                    " pauses but a run can pause " +
                                                    std::to_string(needs.pauses) + " times");
            }
        }
        // Every weapon pause takes one weapon off the offer, and the last still deals a full
        // hand of different weapons.
        if (weaponPauses > 0 && weaponPauses + table.cards - 1 > needs.weaponsToOffer) {
            faults.Add(top.At("waveTypes"), std::to_string(weaponPauses) + " weapon pauses of " +
                                                std::to_string(table.cards) + " cards need " +
                                                std::to_string(weaponPauses + table.cards - 1) +
                                                " weapons to offer; the weapon table has " +
                                                std::to_string(needs.weaponsToOffer));
        }
        const int cursesNeeded =
            needs.curseTakenAgain ? table.cards : cursePauses + table.cards - 1;
        if (cursePauses > 0 && cursesNeeded > needs.curses) {
            faults.Add(top.At("waveTypes"), std::to_string(cursePauses) + " curse pauses need " +
                                                std::to_string(cursesNeeded) +
                                                " curses to deal; the perk list offers " +
                                                std::to_string(needs.curses));
        }
        if (upgradePauses > 0 && needs.upgradeLevels < table.cards) {
            faults.Add(top.At("waveTypes"), "upgrade pauses deal from an empty upgrade list");
        }
        if (needs.curses > table.curseIconSlots) {
            faults.Add(top.At("curseIconSlots"), std::to_string(table.curseIconSlots) +
                                                     " icon slots cannot show " +
                                                     std::to_string(needs.curses) + " curses");
        }
    }
    faults.ThrowIfAny();
    return table;
}

}  // namespace soul
