#include "state/DesignerTables.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <initializer_list>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <sstream>

#include "platform/core/Application.h"
#include "platform/core/Errors.h"

namespace soul {
namespace {

using nlohmann::json;
using Weapon = StatsHolder::weaponReference;
using Upgrade = StatsHolder::upgradeReference;

/// Every fault of one load, each with where it is, reported together.
class Faults {
  public:
    void Add(const std::string& where, const std::string& what) {
        list_.push_back(where + ": " + what);
    }
    bool empty() const { return list_.empty(); }
    [[noreturn]] void Throw() const {
        std::string text = "designer tables are faulty:";
        for (const std::string& f : list_) text += "\n  " + f;
        throw platform::ContentError(text);
    }

  private:
    std::vector<std::string> list_;
};

bool Read(const json& v, int& out) {
    if (!v.is_number_integer()) return false;
    const auto n = v.get<int64_t>();
    if (n < INT32_MIN || n > INT32_MAX) return false;
    out = static_cast<int>(n);
    return true;
}
bool Read(const json& v, float& out) {
    if (!v.is_number()) return false;
    out = v.get<float>();
    return true;
}
bool Read(const json& v, bool& out) {
    if (!v.is_boolean()) return false;
    out = v.get<bool>();
    return true;
}
bool Read(const json& v, std::string& out) {
    if (!v.is_string()) return false;
    out = v.get<std::string>();
    return true;
}
bool Read(const json& v, platform::vec3& out) {
    if (!v.is_array() || v.size() != 3) return false;
    for (int i = 0; i < 3; ++i) {
        if (!v[static_cast<size_t>(i)].is_number()) return false;
        out[i] = v[static_cast<size_t>(i)].get<float>();
    }
    return true;
}

const char* TypeWord(const int&) {
    return "a whole number";
}
const char* TypeWord(const float&) {
    return "a number";
}
const char* TypeWord(const bool&) {
    return "true or false";
}
const char* TypeWord(const std::string&) {
    return "a string";
}
const char* TypeWord(const platform::vec3&) {
    return "three numbers";
}

/// Reads one field of a table object; a missing required field or a wrong type is a fault.
class ObjectReader {
  public:
    ObjectReader(const json& obj, std::string where, Faults& faults,
                 std::initializer_list<const char*> allowed)
        : obj_(obj), where_(std::move(where)), faults_(faults) {
        for (const auto& [key, value] : obj.items()) {
            const bool known = std::any_of(allowed.begin(), allowed.end(),
                                           [&](const char* a) { return key == a; });
            if (!known) faults_.Add(where_, "unknown field '" + key + "'");
        }
    }

    template <class T>
    void Get(const char* key, T& out, bool required = true) {
        auto it = obj_.find(key);
        if (it == obj_.end()) {
            if (required) faults_.Add(where_, std::string("missing '") + key + "'");
            return;
        }
        if (!Read(*it, out)) {
            faults_.Add(where_, std::string("'") + key + "' must be " + TypeWord(out));
        }
    }

    const std::string& where() const { return where_; }

  private:
    const json& obj_;
    std::string where_;
    Faults& faults_;
};

std::optional<json> ParseFile(std::string_view text, const char* file, Faults& faults) {
    try {
        json doc = json::parse(text);
        if (!doc.is_object()) {
            faults.Add(file, "must be a JSON object");
            return std::nullopt;
        }
        return doc;
    } catch (const json::parse_error& e) {
        faults.Add(file, e.what());
        return std::nullopt;
    }
}

/// The array under `key`, or null after a fault.
const json* ListOf(const json& doc, const char* key, const char* file, Faults& faults) {
    ObjectReader top(doc, file, faults, {key, "notes"});
    auto it = doc.find(key);
    if (it == doc.end() || !it->is_array()) {
        faults.Add(file, std::string("needs an array '") + key + "'");
        return nullptr;
    }
    return &*it;
}

std::string EntryName(const json& entry, size_t index) {
    auto it = entry.is_object() ? entry.find("name") : entry.end();
    if (entry.is_object() && it != entry.end() && it->is_string()) {
        return "'" + it->get<std::string>() + "'";
    }
    return "#" + std::to_string(index);
}

StatsHolder::weaponStats ReadWeaponLevel(const json& v, const std::string& where, Faults& faults) {
    StatsHolder::weaponStats s;
    if (!v.is_object()) {
        faults.Add(where, "must be an object");
        return s;
    }
    ObjectReader r(v, where, faults,
                   {"price", "hasAmmo", "maxAmmo", "range", "rateOfFire", "damage", "piercing",
                    "accuracy", "spread", "shotSpeed", "knockback", "timeStop", "miscOne",
                    "miscTwo", "miscThree", "defaultSize", "explosionSize", "description"});
    r.Get("price", s.price);
    r.Get("hasAmmo", s.hasAmmo);
    r.Get("maxAmmo", s.maxAmmo);
    r.Get("range", s.range);
    r.Get("rateOfFire", s.rateOfFire);
    r.Get("damage", s.damage);
    r.Get("piercing", s.piercing);
    r.Get("accuracy", s.accuracy);
    r.Get("spread", s.spread);
    r.Get("shotSpeed", s.shotSpeed);
    r.Get("knockback", s.knockback);
    r.Get("timeStop", s.timeStop);
    r.Get("miscOne", s.miscOne);
    r.Get("miscTwo", s.miscTwo);
    r.Get("miscThree", s.miscThree);
    r.Get("defaultSize", s.defaultSize);
    r.Get("explosionSize", s.explosionSize);
    r.Get("description", s.description);
    if (s.price < 0) faults.Add(where, "price below 0");
    if (s.hasAmmo && s.maxAmmo <= 0)
        faults.Add(where, "uses ammunition but maxAmmo is not above 0");
    return s;
}

// These classes never fill their ammunition, so a level that needs it could never fire.
bool NeverFillsAmmo(const std::string& type) {
    return type == "ShipStandardGun" || type == "Claymore";
}

Weapon ReadWeapon(const json& v, size_t index, Faults& faults) {
    Weapon w;
    const std::string where =
        std::string(DesignerTables::kWeaponsFile) + ": weapon " + EntryName(v, index);
    if (!v.is_object()) {
        faults.Add(where, "must be an object");
        return w;
    }
    ObjectReader r(v, where, faults,
                   {"name", "type", "unlocked", "slot", "icon", "notes", "stats"});
    r.Get("name", w.name);
    r.Get("type", w.type);
    r.Get("unlocked", w.unlocked, false);
    r.Get("slot", w.slot, false);
    r.Get("icon", w.icon, false);
    std::string notes;
    r.Get("notes", notes, false);
    if (w.name.empty() && v.contains("name")) faults.Add(where, "empty name");

    const auto& types = DesignerTables::WeaponTypes();
    if (v.contains("type") && std::find(types.begin(), types.end(), w.type) == types.end()) {
        faults.Add(where, "type '" + w.type + "' is not a weapon class");
    }

    auto stats = v.find("stats");
    if (stats == v.end() || !stats->is_array() || stats->size() < 2) {
        faults.Add(where, "needs 'stats' with level 0 and at least one level to buy");
        return w;
    }
    for (size_t i = 0; i < stats->size(); ++i) {
        w.stats.push_back(
            ReadWeaponLevel((*stats)[i], where + " level " + std::to_string(i), faults));
        if (NeverFillsAmmo(w.type) && w.stats.back().hasAmmo) {
            faults.Add(where + " level " + std::to_string(i), w.type + " cannot use ammunition");
        }
    }
    w.length = static_cast<float>(w.stats.size() - 1);
    return w;
}

Upgrade ReadUpgrade(const json& v, size_t index, Faults& faults) {
    Upgrade u;
    const std::string where =
        std::string(DesignerTables::kUpgradesFile) + ": upgrade " + EntryName(v, index);
    if (!v.is_object()) {
        faults.Add(where, "must be an object");
        return u;
    }
    ObjectReader r(v, where, faults, {"name", "icon", "notes", "stats"});
    r.Get("name", u.name);
    r.Get("icon", u.icon, false);
    std::string notes;
    r.Get("notes", notes, false);
    if (u.name.empty() && v.contains("name")) faults.Add(where, "empty name");

    auto stats = v.find("stats");
    if (stats == v.end() || !stats->is_array() || stats->size() < 2) {
        faults.Add(where, "needs 'stats' with level 0 and at least one level to buy");
        return u;
    }
    for (size_t i = 0; i < stats->size(); ++i) {
        const std::string at = where + " level " + std::to_string(i);
        const json& level = (*stats)[i];
        StatsHolder::upgradeStats s;
        if (!level.is_object()) {
            faults.Add(at, "must be an object");
        } else {
            ObjectReader lr(level, at, faults,
                            {"price", "valueOne", "valueTwo", "valueThree", "nextText"});
            lr.Get("price", s.price);
            lr.Get("valueOne", s.valueOne);
            lr.Get("valueTwo", s.valueTwo);
            lr.Get("valueThree", s.valueThree);
            lr.Get("nextText", s.nextText);
            if (s.price < 0) faults.Add(at, "price below 0");
        }
        u.stats.push_back(s);
    }
    u.length = static_cast<int>(u.stats.size()) - 1;
    return u;
}

template <class T>
void CheckNames(const std::vector<T>& entries, const char* file, const char* kind,
                const std::vector<std::string>& required, Faults& faults) {
    std::set<std::string> seen;
    for (const T& e : entries) {
        if (!e.name.empty() && !seen.insert(e.name).second) {
            faults.Add(file, std::string(kind) + " '" + e.name + "' is listed twice");
        }
    }
    for (const std::string& name : required) {
        if (!seen.contains(name)) {
            faults.Add(file, std::string("missing ") + kind + " '" + name + "'");
        }
    }
}

std::string ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw platform::ContentError("cannot read designer table " + path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

const std::vector<std::string>& DesignerTables::WeaponTypes() {
    static const std::vector<std::string> types = {
        "ShipStandardGun",  "ShipMinigun",     "ShipShotgun", "ShipSniper", "ShipWarpGun",
        "ShipFlameThrower", "GrenadeLauncher", "Claymore",    "Kamikaze"};
    return types;
}

const std::vector<std::string>& DesignerTables::RequiredUpgrades() {
    static const std::vector<std::string> names = {
        "damage", "health",      "timesheild",    "escape",   "fuel",       "magnet",
        "luck",   "ammoPotency", "healthPotency", "ammoDrop", "healthDrop", "soulDrop"};
    return names;
}

DesignerTables DesignerTables::Parse(std::string_view weaponsJson, std::string_view upgradesJson) {
    Faults faults;
    DesignerTables tables;
    if (auto doc = ParseFile(weaponsJson, kWeaponsFile, faults)) {
        if (const json* list = ListOf(*doc, "weapons", kWeaponsFile, faults)) {
            for (size_t i = 0; i < list->size(); ++i) {
                tables.weapons.push_back(ReadWeapon((*list)[i], i, faults));
            }
            CheckNames(tables.weapons, kWeaponsFile, "weapon", {kRequiredWeapon}, faults);
        }
    }
    if (auto doc = ParseFile(upgradesJson, kUpgradesFile, faults)) {
        if (const json* list = ListOf(*doc, "upgrades", kUpgradesFile, faults)) {
            for (size_t i = 0; i < list->size(); ++i) {
                tables.upgrades.push_back(ReadUpgrade((*list)[i], i, faults));
            }
            CheckNames(tables.upgrades, kUpgradesFile, "upgrade", RequiredUpgrades(), faults);
        }
    }
    // Both tables keep a level under name + "Level" in the same save file.
    for (const Weapon& w : tables.weapons) {
        for (const Upgrade& u : tables.upgrades) {
            if (!w.name.empty() && w.name == u.name) {
                faults.Add(kUpgradesFile, "upgrade '" + u.name +
                                              "' has the name of a weapon; their saved levels "
                                              "would share one key");
            }
        }
    }
    if (!faults.empty()) faults.Throw();
    return tables;
}

DesignerTables DesignerTables::Load(const std::string& dataFolder) {
    const std::string weapons = ReadWholeFile(dataFolder + "/" + kWeaponsFile);
    const std::string upgrades = ReadWholeFile(dataFolder + "/" + kUpgradesFile);
    return Parse(weapons, upgrades);
}

const DesignerTables& DesignerTables::Shipped() {
    static std::map<std::string, DesignerTables> loaded;
    const std::string& assets = platform::Application::assetsPath;
    if (assets.empty()) throw platform::ContentError("the assets folder is not set");
    const std::string folder = assets + "/data";
    auto it = loaded.find(folder);
    if (it == loaded.end()) it = loaded.emplace(folder, Load(folder)).first;
    return it->second;
}

}  // namespace soul
