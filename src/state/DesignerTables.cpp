/*
 * Turns the weapon and upgrade JSON into checked tables, which StatsHolder copies when it wakes.
 * Load takes the text from files and Parse takes it directly; both pass it to ParseFiles, which
 * reads each list entry by entry and then checks the rules that span entries or both tables. The
 * readers record a bad value in a shared ContentFaults and carry on, so one run gathers the faults
 * of both files. The throw comes at the end, so a table with a recorded fault is not returned.
 * Shipped keeps the loaded result for each folder.
 */
#include "state/DesignerTables.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>

#include "platform/core/Application.h"
#include "platform/core/ContentFaults.h"
#include "platform/core/Errors.h"
#include "platform/core/JsonFields.h"

namespace soul {
namespace {

using nlohmann::json;
using platform::ContentFaults;
using platform::JsonFields;
using Place = ContentFaults::Place;
using Weapon = StatsHolder::weaponReference;
using Upgrade = StatsHolder::upgradeReference;

/// The largest loadout: every weapon of the game equipped, one slot each.
constexpr int kLastSlot = 8;

// These classes never fill their ammunition, so a level that needs it could never fire.
bool NeverFillsAmmo(const std::string& type) {
    return type == "ShipStandardGun" || type == "Claymore";
}
// These fire on their own timer, seconds between shots.
bool FiresByTimer(const std::string& type) {
    return type == "ShipStandardGun" || type == "ShipMinigun";
}
// Their shots are bullets, spent after `piercing` hits.
bool ShootsBullets(const std::string& type) {
    return type == "ShipStandardGun" || type == "ShipMinigun" || type == "ShipShotgun" ||
           type == "ShipWarpGun";
}

// Reads one level of a weapon. The checks depend on the weapon's class, so `type` must already be
// known; an unknown class gets only the general checks. A fault does not stop the reading, and the
// partly filled level is still returned.
StatsHolder::weaponStats ReadWeaponLevel(const json& v, const Place& at, const std::string& type,
                                         ContentFaults& faults) {
    StatsHolder::weaponStats s;
    JsonFields r(v, at, faults,
                 {"price", "hasAmmo", "maxAmmo", "range", "rateOfFire", "damage", "piercing",
                  "accuracy", "spread", "shotSpeed", "knockback", "timeStop", "miscOne", "miscTwo",
                  "miscThree", "defaultSize", "explosionSize", "description"});
    if (!r.ok()) return s;
    r.Get("price", s.price);
    r.Get("hasAmmo", s.hasAmmo);
    r.Get("maxAmmo", s.maxAmmo);
    r.Get("description", s.description);
    r.Get("defaultSize", s.defaultSize);
    r.Get("explosionSize", s.explosionSize);
    r.Check(s.price >= 0, "price", "must be 0 or more");
    r.Check(s.maxAmmo >= 0, "maxAmmo", "must be 0 or more");
    // A weapon with hasAmmo true and maxAmmo 0 is refused, while one without ammunition may leave
    // maxAmmo at 0.
    r.Check(!s.hasAmmo || s.maxAmmo > 0, "maxAmmo", "must be above 0 for a weapon with ammunition");
    r.Check(!s.hasAmmo || !NeverFillsAmmo(type), "hasAmmo", type + " cannot use ammunition");
    // Each row ties a key to a reference into `s`, so the loop below fills the level in place. A
    // new float that must not be negative needs only a row here and its key in the list of known
    // fields above.
    const struct {
        const char* key;
        float& value;
    } amounts[] = {
        {"range", s.range},         {"rateOfFire", s.rateOfFire}, {"damage", s.damage},
        {"piercing", s.piercing},   {"accuracy", s.accuracy},     {"spread", s.spread},
        {"shotSpeed", s.shotSpeed}, {"knockback", s.knockback},   {"timeStop", s.timeStop},
        {"miscOne", s.miscOne},     {"miscTwo", s.miscTwo},       {"miscThree", s.miscThree}};
    for (const auto& a : amounts) {
        // The range is checked only after a successful read, so a value that could not be read is
        // not also reported as negative.
        if (r.Get(a.key, a.value)) r.Check(a.value >= 0.0f, a.key, "must be 0 or more");
    }
    // Comparing with 0 is enough here: the loop above has already reported a negative value, and
    // this way it is not reported twice.
    r.Check(!FiresByTimer(type) || s.rateOfFire != 0.0f, "rateOfFire",
            "must be above 0 (seconds between shots)");
    r.Check(!ShootsBullets(type) || s.piercing >= 1.0f, "piercing",
            "must be 1 or more (hits before the bullet is spent)");
    // For this class `spread` is a pellet count, so it must equal its own floor: 3 passes, 2.5 is
    // refused because its floor is 2, and 0 fails the lower bound.
    if (type == "ShipShotgun") {
        r.Check(s.spread >= 1.0f && s.spread == std::floor(s.spread), "spread",
                "must be a whole number of pellets, 1 or more");
    }
    // Zero is refused on each axis here, whereas explosionSize below may be 0.
    r.Check(s.defaultSize.x > 0.0f && s.defaultSize.y > 0.0f && s.defaultSize.z > 0.0f,
            "defaultSize", "must be above 0 on every axis");
    r.Check(s.explosionSize.x >= 0.0f && s.explosionSize.y >= 0.0f && s.explosionSize.z >= 0.0f,
            "explosionSize", "must be 0 or more on every axis");
    return s;
}

// Gives the entry's name for fault messages and the duplicate check before the entry itself is
// read. It accepts any JSON value: a non-object, a missing name or a name that is not a string
// gives an empty string.
std::string NameOf(const json& entry) {
    const auto it = entry.is_object() ? entry.find("name") : entry.end();
    return entry.is_object() && it != entry.end() && it->is_string() ? it->get<std::string>() : "";
}

/// The levels under "stats": level 0 (owned at the start) and at least one to buy.
const json* Levels(JsonFields& r) {
    // Null comes back both for a missing list and for one that is too short, so the callers skip
    // the levels in either case. Two entries are the least allowed: level 0 and one purchase.
    const json* stats = r.List("stats");
    if (stats && stats->size() < 2) {
        r.Check(false, "stats", "needs level 0 and at least one level to buy");
        return nullptr;
    }
    return stats;
}

// Reads one weapon entry. The type is read before the levels because ReadWeaponLevel chooses its
// checks by it. When the entry cannot be read as fields, a default weapon is returned and still
// takes its place in the list.
Weapon ReadWeapon(const json& v, const Place& at, ContentFaults& faults) {
    Weapon w;
    JsonFields r(v, at, faults, {"name", "type", "unlocked", "slot", "icon", "notes", "stats"});
    if (!r.ok()) return w;
    r.Get("name", w.name);
    r.Get("type", w.type);
    r.Optional("unlocked", w.unlocked);
    if (r.Optional("slot", w.slot)) {
        r.Check(w.slot >= 0 && w.slot <= kLastSlot, "slot",
                "must be 0 to " + std::to_string(kLastSlot));
    }
    r.Optional("icon", w.icon);
    std::string notes;
    r.Optional("notes", notes);

    const auto& classes = DesignerTables::WeaponClasses();
    const auto known = std::find_if(classes.begin(), classes.end(),
                                    [&](const auto& c) { return c.type == w.type; });
    // A missing type is not also reported as an unknown class, and a missing name is not also
    // reported as a wrong one.
    if (r.Has("type") && known == classes.end()) {
        r.Check(false, "type", "'" + w.type + "' is not a weapon class");
    } else if (known != classes.end() && r.Has("name")) {
        // The name is the stem of the weapon's save keys: a new one loses every saved level.
        r.Check(w.name == known->name, "name", "must be '" + known->name + "' for " + w.type);
    }

    if (const json* stats = Levels(r)) {
        for (size_t i = 0; i < stats->size(); ++i) {
            w.stats.push_back(ReadWeaponLevel((*stats)[i], r.At("stats").Item(i), w.type, faults));
        }
        // The length is the highest level, not the number of entries: four entries are levels 0 to
        // 3 and give 3.
        w.length = static_cast<float>(w.stats.size() - 1);
    }
    return w;
}

// Reads one upgrade entry, levels included. Unlike a weapon's, its name is not tied to a class
// here; ParseFiles later checks that the required names are present.
Upgrade ReadUpgrade(const json& v, const Place& at, ContentFaults& faults) {
    Upgrade u;
    JsonFields r(v, at, faults, {"name", "icon", "notes", "stats"});
    if (!r.ok()) return u;
    r.Get("name", u.name);
    // The second half keeps a missing name from being reported as an empty one too.
    r.Check(!u.name.empty() || !r.Has("name"), "name", "must not be empty");
    r.Optional("icon", u.icon);
    std::string notes;
    r.Optional("notes", notes);
    if (const json* stats = Levels(r)) {
        for (size_t i = 0; i < stats->size(); ++i) {
            StatsHolder::upgradeStats s;
            JsonFields lr((*stats)[i], r.At("stats").Item(i), faults,
                          {"price", "valueOne", "valueTwo", "valueThree", "nextText"});
            if (lr.ok()) {
                lr.Get("price", s.price);
                lr.Get("valueOne", s.valueOne);
                lr.Get("valueTwo", s.valueTwo);
                lr.Get("valueThree", s.valueThree);
                lr.Get("nextText", s.nextText);
                lr.Check(s.price >= 0, "price", "must be 0 or more");
            }
            // A level that could not be read is added with its default values, so that the index
            // in `stats` remains the level number.
            u.stats.push_back(s);
        }
        u.length = static_cast<int>(u.stats.size()) - 1;
    }
    return u;
}

/// The entries of the list `key` of a table file, each read by `read`; false when the file
/// holds no such list.
template <class T, class ReadEntry>
bool ReadList(std::string_view text, const std::string& file, const char* key, const char* kind,
              ReadEntry read, std::vector<T>& out, ContentFaults& faults) {
    const std::optional<json> doc = JsonFields::Parse(text, file, faults);
    // False means there is no list to judge, whereas a list with faulty entries still gives true.
    // ParseFiles uses this to skip checks that would only repeat the first fault.
    if (!doc) return false;
    JsonFields top(*doc, {file, "", ""}, faults, {key, "notes"});
    const json* list = top.List(key);
    if (!list) return false;
    std::set<std::string> seen;
    for (size_t i = 0; i < list->size(); ++i) {
        const std::string name = NameOf((*list)[i]);
        const Place at = top.place().Entry(kind, name, i);
        out.push_back(read((*list)[i], at, faults));
        // Entries without a name are left out of the comparison, or two of them would count as
        // duplicates of each other.
        if (!name.empty() && !seen.insert(name).second) faults.Add(at, "is listed twice");
    }
    return true;
}

// Returns the file's bytes unchanged. A file that cannot be opened gives an empty string and a
// fault, so the caller must look at the faults before using the text.
std::string ReadWholeFile(const std::string& path, ContentFaults& faults) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        faults.Add({path, "", ""}, "cannot be read");
        return "";
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Reads both lists, then checks what no single entry can show: each weapon class occurs exactly
// once, the required upgrades exist, and no name is used in both tables. The file names serve only
// to place the faults.
DesignerTables ParseFiles(std::string_view weaponsJson, const std::string& weaponsFile,
                          std::string_view upgradesJson, const std::string& upgradesFile,
                          ContentFaults& faults) {
    DesignerTables tables;
    const bool weaponsRead =
        ReadList(weaponsJson, weaponsFile, "weapons", "weapon", ReadWeapon, tables.weapons, faults);
    const bool upgradesRead = ReadList(upgradesJson, upgradesFile, "upgrades", "upgrade",
                                       ReadUpgrade, tables.upgrades, faults);

    const Place weaponsAt{weaponsFile, "weapons", ""};
    for (const auto& c : DesignerTables::WeaponClasses()) {
        // Without a weapon list each of the nine classes would be reported as absent, hiding the
        // real fault.
        if (!weaponsRead) break;
        // Counting by type catches copies that the name check misses: two Claymore entries with
        // different names give "2 weapons of class Claymore".
        const auto n = std::count_if(tables.weapons.begin(), tables.weapons.end(),
                                     [&](const Weapon& w) { return w.type == c.type; });
        if (n == 0) faults.Add(weaponsAt, "no weapon of class " + c.type);
        if (n > 1) faults.Add(weaponsAt, std::to_string(n) + " weapons of class " + c.type);
    }
    if (upgradesRead) {
        for (const std::string& name : DesignerTables::RequiredUpgrades()) {
            const bool listed = std::any_of(tables.upgrades.begin(), tables.upgrades.end(),
                                            [&](const Upgrade& u) { return u.name == name; });
            if (!listed) faults.Add({upgradesFile, "upgrades", ""}, "no upgrade '" + name + "'");
        }
    }
    // Both tables keep a level under name + "Level" in the same save file.
    for (const Weapon& w : tables.weapons) {
        for (size_t i = 0; i < tables.upgrades.size(); ++i) {
            const Upgrade& u = tables.upgrades[i];
            // Empty names are skipped, since two unnamed entries do not clash. A weapon and an
            // upgrade both called "magnet" would both save to "magnetLevel".
            if (!w.name.empty() && w.name == u.name) {
                faults.Add(Place{upgradesFile, "", ""}.Entry("upgrade", u.name, i).Field("name"),
                           "is a weapon's name too (their saved levels would share one key)");
            }
        }
    }
    return tables;
}

}  // namespace

// The one list of weapon classes; WeaponTypes is built from it. Adding a class here also makes it
// compulsory, so weapons.json must gain its entry at the same time or loading fails.
const std::vector<DesignerTables::WeaponClass>& DesignerTables::WeaponClasses() {
    static const std::vector<WeaponClass> classes = {
        {"standard", "ShipStandardGun"}, {"minigun", "ShipMinigun"},
        {"shotgun", "ShipShotgun"},      {"sniper", "ShipSniper"},
        {"warp", "ShipWarpGun"},         {"flamethrower", "ShipFlameThrower"},
        {"grenade", "GrenadeLauncher"},  {"claymore", "Claymore"},
        {"kamikaze", "Kamikaze"}};
    return classes;
}

const std::vector<std::string>& DesignerTables::WeaponTypes() {
    static const std::vector<std::string> types = [] {
        std::vector<std::string> t;
        for (const WeaponClass& c : WeaponClasses()) t.push_back(c.type);
        return t;
    }();
    return types;
}

// Names are compared exactly as spelt here, so renaming an upgrade in the JSON alone makes loading
// fail. Further upgrades in the file are accepted.
const std::vector<std::string>& DesignerTables::RequiredUpgrades() {
    static const std::vector<std::string> names = {
        "damage", "health",      "timesheild",    "escape",   "fuel",       "magnet",
        "luck",   "ammoPotency", "healthPotency", "ammoDrop", "healthDrop", "soulDrop"};
    return names;
}

// Faults are placed under the bare file names, as there is no folder to show.
DesignerTables DesignerTables::Parse(std::string_view weaponsJson, std::string_view upgradesJson) {
    ContentFaults faults;
    DesignerTables tables =
        ParseFiles(weaponsJson, kWeaponsFile, upgradesJson, kUpgradesFile, faults);
    faults.ThrowIfAny();
    return tables;
}

DesignerTables DesignerTables::Load(const std::string& dataFolder) {
    ContentFaults faults;
    const std::string weaponsFile = dataFolder + "/" + kWeaponsFile;
    const std::string upgradesFile = dataFolder + "/" + kUpgradesFile;
    const std::string weapons = ReadWholeFile(weaponsFile, faults);
    const std::string upgrades = ReadWholeFile(upgradesFile, faults);
    // Both files are tried before this throws, so two unreadable files are reported together. It
    // must come before parsing, which would otherwise work on the empty text of a file that could
    // not be read.
    faults.ThrowIfAny();
    DesignerTables tables = ParseFiles(weapons, weaponsFile, upgrades, upgradesFile, faults);
    faults.ThrowIfAny();
    return tables;
}

// Loads a folder on first use and keeps it, so later edits to the files are not seen while the
// program runs. The returned reference stays valid when other folders are added, because a map
// does not move its elements.
const DesignerTables& DesignerTables::Shipped() {
    static std::map<std::string, DesignerTables> loaded;
    const std::string& assets = platform::Application::assetsPath;
    if (assets.empty()) throw platform::ContentError("the assets folder is not set");
    const std::string folder = assets + "/data";
    auto it = loaded.find(folder);
    // If Load throws, nothing is stored and the next call tries again.
    if (it == loaded.end()) it = loaded.emplace(folder, Load(folder)).first;
    return it->second;
}

}  // namespace soul
