/*
 * Loads the designer's perk list and answers whether a perk is in force. Awake publishes the live
 * registry and indexes its perks by name, so the list has to be filled before then. Game code asks
 * through the static Check, which leads to CheckPerk and GetPerk, while ActivateOneShotPerks
 * applies the perks that act a single time. Unknown names raise ContentError instead of counting
 * as switched off.
 */
#include "economy/PerkManager.h"

#include <optional>
#include <set>

#include "platform/core/ContentFaults.h"
#include "platform/core/JsonFields.h"
#include "ship/ShipMain.h"

namespace soul {

using namespace platform;

const std::vector<std::string>& PerkManager::TestedNames() {
    static const std::vector<std::string> names = {
        "ammo vamp", "regenerator",  "vampirism",  "glass cannon",     "dare devil",
        "growth",    "shrinkage",    "mace",       "precision turret", "spinning turret",
        "toxic",     "time warrior", "time slave", "volatile",         "escapist"};
    return names;
}

void PerkManager::Awake() {
    instance = this;
    BuildDictionary();
}

// Stores positions instead of pointers, because growing the vector may move its elements.
// Reordering or erasing perks would make the positions wrong.
void PerkManager::BuildDictionary() {
    perkDict.clear();
    for (size_t i = 0; i < perks.size(); ++i) {
        // emplace leaves an existing key alone and reports false, which is how a repeated name is
        // noticed.
        if (!perkDict.emplace(perks[i].perkName, i).second) {
            throw ContentError("perk list has '" + perks[i].perkName + "' twice");
        }
    }
}

PerkManager::Perk& PerkManager::GetPerk(const std::string& pName) {
    auto it = perkDict.find(pName);
    if (it == perkDict.end()) throw ContentError("perk '" + pName + "' is not in the perk list");
    return perks.at(it->second);
}

bool PerkManager::CheckPerk(const std::string& pName, const std::string& trigger) {
    // This comes before the lookup, so outside the arcade mode even an unlisted name just yields
    // false and does not throw.
    if (!arcadeMode) return false;
    Perk& perk = GetPerk(pName);
    if (!trigger.empty()) {
        if (trigger == "oneShot") {
            // The first "oneShot" query of an enabled perk sets the flag and returns true, and
            // later ones return false. A second run of ActivateOneShotPerks therefore does not
            // enlarge the ship again.
            if (perk.oneShot) return false;
            if (perk.enabled) {
                perk.oneShot = true;
                return true;
            }
        }
        if (PerkIconSink::current) PerkIconSink::current->SendTrigger(pName, trigger);
    }
    return perk.enabled;
}

bool PerkManager::Check(const std::string& pName, const std::string& trigger) {
    PerkManager* pm = instance.get();
    return pm && pm->CheckPerk(pName, trigger);
}

GameObject* PerkManager::FindShip() const {
    return ShipMain::instance ? &ShipMain::instance->gameObject() : nullptr;
}

// Applies each enabled one-shot perk. The size perks multiply the current scale, so growth and
// shrinkage together give 1.5 * 0.7 = 1.05 times the original. The mace and the turrets appear at
// the registry's own position, while the toxic cloud becomes a child of the ship and moves with
// it.
void PerkManager::ActivateOneShotPerks() {
    GameObject* ship = FindShip();
    const vec3 pos = transform().position();
    const quat rot = transform().rotation();
    auto spawn = [&](const Prefab& prefab, const char* what) {
        if (!prefab)
            throw ContentError(std::string("perk registry has no template for '") + what + "'");
        Instantiate(prefab, pos, rot);
    };
    if (CheckPerk("growth", "oneShot") && ship) {
        ship->transform().SetLocalScale(ship->transform().localScale() * 1.5f);
    }
    if (CheckPerk("shrinkage", "oneShot") && ship) {
        ship->transform().SetLocalScale(ship->transform().localScale() * 0.7f);
    }
    if (CheckPerk("mace", "oneShot")) spawn(mace, "mace");
    if (CheckPerk("precision turret", "oneShot")) spawn(precisionTurret, "precision turret");
    if (CheckPerk("spinning turret", "oneShot")) spawn(spinningTurret, "spinning turret");
    if (CheckPerk("toxic", "oneShot")) {
        if (!toxicCloud) throw ContentError("perk registry has no template for 'toxic'");
        if (ship) {
            Instantiate(toxicCloud, ship->transform().position(), ship->transform().rotation(),
                        &ship->transform());
        }
    }
}

const std::vector<PerkManager::Perk>& PerkManager::ShippedPerks() {
    // If loading throws, the static stays uninitialised and the next call reads the file again.
    static const std::vector<Perk> perks =
        LoadPerkList(Application::assetsPath + "/data/perks.json");
    return perks;
}

// Collects faults over the whole file and raises them together at the end, so one run shows
// everything there is to correct. Entries with faults are still appended, which does no harm
// because the list is returned only after ThrowIfAny.
std::vector<PerkManager::Perk> PerkManager::LoadPerkList(const std::string& path) {
    ContentFaults faults;
    std::vector<Perk> out;
    const std::optional<nlohmann::json> doc = JsonFields::ReadFile(path, faults);
    if (doc) {
        JsonFields top(*doc, {path, "", ""}, faults, {"perks", "notes"});
        if (const nlohmann::json* list = top.List("perks")) {
            std::set<std::string> seen;
            for (size_t i = 0; i < list->size(); ++i) {
                const nlohmann::json& entry = (*list)[i];
                // Tested by hand because the place label is needed before the field reader exists;
                // the index identifies an entry that has no usable name.
                const bool named = entry.is_object() && entry.contains("perkName") &&
                                   entry["perkName"].is_string();
                const ContentFaults::Place at =
                    top.place().Entry("perk", named ? entry["perkName"].get<std::string>() : "", i);
                JsonFields r(
                    entry, at, faults,
                    {"perkName", "perkDescription", "perkSprite", "available", "allowMultiple"});
                Perk p;
                r.Get("perkName", p.perkName);
                // Applies only where a string was given: "" is a fault here, while a missing or
                // non-string name passes this check.
                r.Check(!p.perkName.empty() || !named, "perkName", "must not be empty");
                r.Get("perkDescription", p.perkDescription);
                r.Check(!p.perkDescription.empty() || !r.Has("perkDescription"), "perkDescription",
                        "must not be empty (the card shows it)");
                r.Optional("perkSprite", p.perkSprite);
                r.Optional("available", p.available);
                r.Optional("allowMultiple", p.allowMultiple);
                // Nameless entries stay out of the set, otherwise two of them would count as
                // duplicates of each other.
                if (!p.perkName.empty() && !seen.insert(p.perkName).second) {
                    faults.Add(at, "is listed twice");
                }
                out.push_back(std::move(p));
            }
            // Runs after the whole list is read, so the order of the entries does not matter.
            for (const std::string& name : TestedNames()) {
                if (!seen.contains(name)) faults.Add(top.At("perks"), "no perk '" + name + "'");
            }
        }
    }
    faults.ThrowIfAny();
    return out;
}

}  // namespace soul
