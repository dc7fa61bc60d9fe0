/*
 * Checks how the weapon and upgrade tables are read from JSON and how their faults are reported.
 * Most tests start from the smallest tables that pass, spoil one thing, write them out as text and
 * parse that, then look for the expected words in the ContentError. The small tables are built
 * from the same lists of classes and required upgrades that the parser publishes, so they follow
 * those lists when they grow. One test loads the shipped tables instead and holds them to what the
 * shop and the code need.
 */
#include "state/DesignerTables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

namespace soul {
namespace {

using nlohmann::json;

// Each stat is spelled out because a missing field is a fault of its own. The values suit a weapon
// without ammunition; Tables changes them for classes that need a magazine or pellets.
json WeaponLevel(int price) {
    return {{"price", price},
            {"hasAmmo", false},
            {"maxAmmo", 0},
            {"range", 0.5},
            {"rateOfFire", 0.3},
            {"damage", 1},
            {"piercing", 1},
            {"accuracy", 0},
            {"spread", 0},
            {"shotSpeed", 20},
            {"knockback", 5},
            {"timeStop", 0},
            {"miscOne", 0},
            {"miscTwo", 0},
            {"miscThree", 0},
            {"defaultSize", {0.3, 0.3, 1}},
            {"explosionSize", {1, 1, 1}},
            {"description", "level text"}};
}

json Weapon(const std::string& name, const std::string& type) {
    // Two levels are the fewest that pass: level 0 and one to buy. The inner braces become a JSON
    // array, since the library makes an object of a brace list only when each element is a pair
    // that starts with a string.
    return {{"name", name}, {"type", type}, {"stats", {WeaponLevel(0), WeaponLevel(100)}}};
}

json Upgrade(const std::string& name) {
    auto level = [](int price) {
        return json{{"price", price},
                    {"valueOne", 1},
                    {"valueTwo", 2},
                    {"valueThree", 3},
                    {"nextText", "next"}};
    };
    return {{"name", name}, {"stats", {level(0), level(100)}}};
}

/// The smallest tables that pass: one weapon of each class (the standard gun first) and
/// every upgrade the code looks up.
struct Tables {
    json weapons = {{"weapons", json::array()}};
    json upgrades = {{"upgrades", json::array()}};
    Tables() {
        // Entries keep the order of WeaponClasses, and tests below count on it: index 0 is the
        // standard gun and index 2 the shotgun. Name and type come as a pair because a class
        // accepts only its own weapon name.
        for (const auto& c : DesignerTables::WeaponClasses()) {
            weapons["weapons"].push_back(Weapon(c.name, c.type));
            for (json& level : weapons["weapons"].back()["stats"]) {
                // The standard gun is refused if it has ammunition, so it keeps hasAmmo false, and
                // the claymore is left without it too. The other classes get a magazine of 10, as
                // a weapon with ammunition needs maxAmmo above 0.
                if (c.type != "ShipStandardGun" && c.type != "Claymore") {
                    level["hasAmmo"] = true;
                    level["maxAmmo"] = 10;
                }
                // For the shotgun, spread is a number of pellets and must be whole, so the 0 from
                // WeaponLevel is replaced.
                if (c.type == "ShipShotgun") level["spread"] = 5;
            }
        }
        for (const std::string& name : DesignerTables::RequiredUpgrades()) {
            upgrades["upgrades"].push_back(Upgrade(name));
        }
    }
    // Returns a reference into the table, so a test can edit the entry in place; it holds only
    // until the list grows or shrinks. An unknown name throws, so a misspelt test fails instead of
    // changing nothing.
    json& weapon(const std::string& name) {
        for (json& w : weapons["weapons"]) {
            if (w["name"] == name) return w;
        }
        throw std::logic_error("no weapon " + name);
    }
    // Going through text means that every test exercises the JSON reading as well as the checks on
    // the values.
    DesignerTables Parse() const { return DesignerTables::Parse(weapons.dump(), upgrades.dump()); }
};

// Gives the whole message of a failed parse, or an empty string when the tables pass. Exceptions
// of other types are not caught and fail the test.
std::string FaultOf(const Tables& t) {
    try {
        t.Parse();
    } catch (const platform::ContentError& e) {
        return e.what();
    }
    return "";
}

TEST(DesignerTablesTest, TheShippedTablesLoadAndHoldEveryNameTheCodeUses) {
    const DesignerTables tables = DesignerTables::Load(std::string(SOUL_SOURCE_ASSETS) + "/data");

    std::vector<std::string> types;
    for (const auto& w : tables.weapons) types.push_back(w.type);
    // Both lists are sorted because the file may hold the weapons in any order. Comparing whole
    // lists catches a class that appears twice as well as one that is absent.
    std::sort(types.begin(), types.end());
    std::vector<std::string> expected = DesignerTables::WeaponTypes();
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(types, expected) << "one weapon of each class";

    auto standard = std::find_if(tables.weapons.begin(), tables.weapons.end(),
                                 [](const auto& w) { return w.name == "standard"; });
    ASSERT_NE(standard, tables.weapons.end());
    EXPECT_EQ(standard->type, "ShipStandardGun");

    for (const std::string& name : DesignerTables::RequiredUpgrades()) {
        EXPECT_TRUE(std::any_of(tables.upgrades.begin(), tables.upgrades.end(), [&](const auto& u) {
            return u.name == name;
        })) << name;
    }
    // The shop shows the text and price of every level it sells.
    for (const auto& w : tables.weapons) {
        // The length is the highest level, not the number of entries: three entries, levels 0 to
        // 2, give 2.
        EXPECT_EQ(w.length, static_cast<float>(w.stats.size() - 1)) << w.name;
        // Weapon prices are checked from level 2, so a first level may be free. Upgrades must cost
        // something from level 1 on.
        for (size_t i = 2; i < w.stats.size(); ++i) {
            EXPECT_GT(w.stats[i].price, 0) << w.name << " level " << i;
        }
        for (size_t i = 1; i < w.stats.size(); ++i) {
            EXPECT_FALSE(w.stats[i].description.empty()) << w.name << " level " << i;
        }
    }
    for (const auto& u : tables.upgrades) {
        EXPECT_EQ(u.length + 1, static_cast<int>(u.stats.size())) << u.name;
        for (size_t i = 1; i < u.stats.size(); ++i) {
            EXPECT_GT(u.stats[i].price, 0) << u.name << " level " << i;
            EXPECT_FALSE(u.stats[i].nextText.empty()) << u.name << " level " << i;
        }
    }
}

TEST(DesignerTablesTest, TheSmallestValidTablesParseIntoTheirRecords) {
    Tables t;
    // Weapon() writes no slot, so the field is optional, and this shows that a given one is read.
    t.weapons["weapons"][0]["slot"] = 2;
    // Three different numbers, so swapped axes would show.
    t.weapons["weapons"][0]["stats"][1]["defaultSize"] = {0.5, 0.25, 1};
    const DesignerTables parsed = t.Parse();
    ASSERT_EQ(parsed.weapons.size(), DesignerTables::WeaponClasses().size());
    const auto& standard = parsed.weapons[0];
    EXPECT_EQ(standard.slot, 2);
    // The table never mentions this field; the value is what the parser fills in.
    EXPECT_TRUE(standard.unlocked);
    EXPECT_EQ(standard.length, 1.0f);
    EXPECT_EQ(standard.stats[1].price, 100);
    // These sizes have exact binary forms, so plain equality works. The rate of 0.3 has none and
    // needs the tolerant comparison.
    EXPECT_EQ(standard.stats[1].defaultSize, platform::vec3(0.5f, 0.25f, 1.0f));
    EXPECT_FLOAT_EQ(standard.stats[1].rateOfFire, 0.3f);
    EXPECT_EQ(parsed.upgrades.size(), DesignerTables::RequiredUpgrades().size());
    EXPECT_EQ(parsed.upgrades[0].length, 1);
    EXPECT_EQ(parsed.upgrades[0].stats[1].valueThree, 3.0f);
}

// Each case looks for its message inside the full text, so further faults may stand beside it. A
// second minigun, for example, breaks two rules at once, which is why the first two cases do the
// same damage and expect different lines.
TEST(DesignerTablesTest, EveryFaultNamesFileEntryAndField) {
    // The return type json& is needed: without it the lambda would return a copy and the edits
    // would be lost. Index 1 is the "stats[1]" in the messages.
    auto standardLevel1 = [](Tables& t) -> json& { return t.weapon("standard")["stats"][1]; };
    struct Case {
        const char* what;
        std::function<void(Tables&)> spoil;
        std::string expected;
    };
    // A message runs from file to entry to field to fault. An entry without a name is given by its
    // place counted from 1, so index 3 is "weapon 4", while levels are counted from 0.
    const Case cases[] = {
        {"repeated weapon", [](Tables& t) { t.weapons["weapons"].push_back(t.weapon("minigun")); },
         "weapons.json: weapon 'minigun': is listed twice"},
        {"class twice", [](Tables& t) { t.weapons["weapons"].push_back(t.weapon("minigun")); },
         "weapons.json: weapons: 2 weapons of class ShipMinigun"},
        {"repeated upgrade", [](Tables& t) { t.upgrades["upgrades"].push_back(Upgrade("luck")); },
         "upgrades.json: upgrade 'luck': is listed twice"},
        {"a class left out", [](Tables& t) { t.weapons["weapons"].erase(2); },
         "weapons.json: weapons: no weapon of class ShipShotgun"},
        {"renamed weapon", [](Tables& t) { t.weapon("shotgun")["name"] = "shotgum"; },
         "weapons.json: weapon 'shotgum': name: must be 'shotgun' for ShipShotgun"},
        {"missing upgrade",
         [](Tables& t) {
             auto& list = t.upgrades["upgrades"];
             list.erase(std::remove_if(list.begin(), list.end(),
                                       [](const json& u) { return u["name"] == "soulDrop"; }),
                        list.end());
         },
         "upgrades.json: upgrades: no upgrade 'soulDrop'"},
        {"unknown class",
         [](Tables& t) { t.weapons["weapons"].push_back(Weapon("laser", "ShipLaser")); },
         "weapons.json: weapon 'laser': type: 'ShipLaser' is not a weapon class"},
        {"slot past the loadout", [](Tables& t) { t.weapon("standard")["slot"] = 99; },
         "weapons.json: weapon 'standard': slot: must be 0 to 8"},
        {"negative slot", [](Tables& t) { t.weapon("minigun")["slot"] = -1; },
         "weapons.json: weapon 'minigun': slot: must be 0 to 8"},
        {"negative rate", [&](Tables& t) { standardLevel1(t)["rateOfFire"] = -1; },
         "weapons.json: weapon 'standard': stats[1].rateOfFire: must be 0 or more"},
        {"timer weapon that never fires", [&](Tables& t) { standardLevel1(t)["rateOfFire"] = 0; },
         "weapons.json: weapon 'standard': stats[1].rateOfFire: must be above 0"},
        {"bullet spent before it hits", [&](Tables& t) { standardLevel1(t)["piercing"] = 0; },
         "weapons.json: weapon 'standard': stats[1].piercing: must be 1 or more"},
        {"half a pellet", [](Tables& t) { t.weapon("shotgun")["stats"][0]["spread"] = 2.5; },
         "weapons.json: weapon 'shotgun': stats[0].spread: must be a whole number of pellets"},
        {"flat shot",
         [&](Tables& t) {
             // Only the y axis is 0; one flat axis is enough to refuse the size.
             standardLevel1(t)["defaultSize"] = {0.3, 0, 1};
         },
         "weapons.json: weapon 'standard': stats[1].defaultSize: must be above 0 on every axis"},
        {"negative price", [&](Tables& t) { standardLevel1(t)["price"] = -5; },
         "weapons.json: weapon 'standard': stats[1].price: must be 0 or more"},
        {"missing stat", [&](Tables& t) { standardLevel1(t).erase("damage"); },
         "weapons.json: weapon 'standard': stats[1].damage: missing"},
        {"wrong type", [&](Tables& t) { standardLevel1(t)["maxAmmo"] = 1.5; },
         "weapons.json: weapon 'standard': stats[1].maxAmmo: must be a whole number"},
        {"size of two numbers",
         [&](Tables& t) {
             standardLevel1(t)["explosionSize"] = {1, 1};
         },
         "weapons.json: weapon 'standard': stats[1].explosionSize: must be a list of 3 numbers"},
        {"misspelt field", [&](Tables& t) { standardLevel1(t)["dammage"] = 2; },
         "weapons.json: weapon 'standard': stats[1].dammage: unknown field"},
        {"standard gun with ammunition",
         [&](Tables& t) {
             // Both fields are set so that the magazine rule is met and the fault left over is
             // that this class takes no ammunition.
             standardLevel1(t)["hasAmmo"] = true;
             standardLevel1(t)["maxAmmo"] = 10;
         },
         "weapons.json: weapon 'standard': stats[1].hasAmmo: ShipStandardGun cannot use "
         "ammunition"},
        {"ammunition without a magazine",
         [](Tables& t) { t.weapon("shotgun")["stats"][1]["maxAmmo"] = 0; },
         "weapons.json: weapon 'shotgun': stats[1].maxAmmo: must be above 0 for a weapon with "
         "ammunition"},
        {"entry without a name", [](Tables& t) { t.weapons["weapons"][3].erase("name"); },
         "weapons.json: weapon 4: name: missing"},
        {"weapon named like an upgrade",
         [](Tables& t) { t.upgrades["upgrades"].push_back(Upgrade("claymore")); },
         "upgrades.json: upgrade 'claymore': name: is a weapon's name too"},
        {"no level to buy", [](Tables& t) { t.upgrades["upgrades"][0]["stats"].erase(1); },
         "upgrades.json: upgrade 'damage': stats: needs level 0 and at least one level to buy"},
        {"weapon with only level 0", [](Tables& t) { t.weapon("standard")["stats"].erase(1); },
         "weapons.json: weapon 'standard': stats: needs level 0 and at least one level to buy"},
        {"upgrade text missing",
         [](Tables& t) { t.upgrades["upgrades"][2]["stats"][1].erase("nextText"); },
         "upgrades.json: upgrade 'timesheild': stats[1].nextText: missing"},
        {"upgrade list missing", [](Tables& t) { t.upgrades = json::object(); },
         "upgrades.json: upgrades: missing"},
    };
    // The unspoiled tables must pass first; otherwise a fault below might come from the tables and
    // not from the spoiling.
    EXPECT_EQ(FaultOf(Tables()), "");
    for (const Case& c : cases) {
        Tables t;
        c.spoil(t);
        const std::string fault = FaultOf(t);
        EXPECT_NE(fault.find(c.expected), std::string::npos) << c.what << ": " << fault;
    }
}

TEST(DesignerTablesTest, ATableOfOnlyTheStandardGunNamesEveryMissingClass) {
    Tables t;
    json& list = t.weapons["weapons"];
    // Keeps only the first entry, which Tables makes the standard gun.
    list.erase(list.begin() + 1, list.end());
    const std::string fault = FaultOf(t);
    for (const auto& c : DesignerTables::WeaponClasses()) {
        // The name must be followed by a line break or the end of the message. A plain search
        // would also accept a longer class name that begins with this one.
        const bool named = fault.find("no weapon of class " + c.type + "\n") != std::string::npos ||
                           fault.ends_with("no weapon of class " + c.type);
        // Checked both ways: every absent class is named, and the standard gun is not.
        EXPECT_EQ(named, c.type != "ShipStandardGun") << c.type << ": " << fault;
    }
}

TEST(DesignerTablesTest, AllFaultsOfBothFilesComeInOneMessage) {
    Tables t;
    t.weapons["weapons"][0]["type"] = "Laser";
    t.upgrades["upgrades"].erase(0);  // "damage"
    const std::string fault = FaultOf(t);
    EXPECT_NE(fault.find("weapon 'standard': type: 'Laser' is not a weapon class"),
              std::string::npos)
        << fault;
    EXPECT_NE(fault.find("upgrades.json: upgrades: no upgrade 'damage'"), std::string::npos)
        << fault;

    // Here one file is not even valid JSON. The other must still be read and its faults listed in
    // the same message.
    const std::string broken = [] {
        try {
            DesignerTables::Parse("{\"weapons\": [", "{}");
        } catch (const platform::ContentError& e) {
            return std::string(e.what());
        }
        return std::string();
    }();
    // The text has 13 characters, so column 14 is the place just past its end, where the parser
    // still wanted more.
    EXPECT_NE(broken.find("weapons.json: is not valid JSON (line 1, column 14)"), std::string::npos)
        << broken;
    EXPECT_NE(broken.find("upgrades.json: upgrades: missing"), std::string::npos) << broken;
}

TEST(DesignerTablesTest, AMissingFileIsNamed) {
    try {
        DesignerTables::Load("/nonexistent/data");
        // Without this line a load that throws nothing would let the test pass.
        ADD_FAILURE() << "loaded tables from nowhere";
    } catch (const platform::ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("/nonexistent/data/weapons.json: cannot be read"),
                  std::string::npos)
            << e.what();
    }
}

}  // namespace
}  // namespace soul
