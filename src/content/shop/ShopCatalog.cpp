/*
 * Holds the shop's own texts for the items and compares them with the designer tables. Entries and
 * ShopkeeperLines each build a list on first use and return the same one afterwards. Check walks
 * the entries against the tables, then the tables against the entries, and throws one error with
 * all the mismatches. CheckShipped runs it on the tables the game ships with.
 */
#include "content/shop/ShopCatalog.h"

#include <algorithm>

#include "platform/core/Errors.h"
#include "state/DesignerTables.h"

namespace soul {

namespace {
using Tab = ShopCatalog::Tab;
}

// The first string of each entry is its link to the tables and is compared letter by letter, so it
// must be spelled as the table spells it. Changing a matching name here alone gives two faults in
// Check: an entry no table lists and a table item without a place. The title and description are
// not checked.
const std::vector<ShopCatalog::Entry>& ShopCatalog::Entries() {
    static const std::vector<Entry> entries = {
        {"standard", Tab::Weapons, "TWIN BLASTER",
         "Your old friend. Fires on its own while you steer."},
        {"minigun", Tab::Weapons, "MINIGUN",
         "Hold to spin it up. Then nothing in front of you lives long."},
        {"shotgun", Tab::Weapons, "SHOTGUN",
         "A fan of pellets and a kick that throws you forward."},
        {"sniper", Tab::Weapons, "RAIL SNIPER",
         "Aim in slow motion, then put one rail through the whole line."},
        {"warp", Tab::Weapons, "WARP CANNON",
         "Bolts that pierce, and a warp that puts you where you aimed."},
        {"flamethrower", Tab::Weapons, "FLAMETHROWER",
         "Burns what is ahead of you and carries you into it."},
        {"grenade", Tab::Weapons, "GRENADE LOBBER", "Hold, release, step back. Mind the blast."},
        {"claymore", Tab::Weapons, "CLAYMORE",
         "A blade of light drawn in slow motion. Turn to swing it."},
        {"kamikaze", Tab::Weapons, "KAMIKAZE CORE",
         "Charge a blast at your nose and ride the shock wave out."},
        {"damage", Tab::Passives, "DAMAGE CORE", "Every weapon you carry hits harder."},
        {"health", Tab::Passives, "HULL PLATING", "More health, and a longer bar to show it."},
        {"timesheild", Tab::Passives, "TIME SHIELD",
         "Time slows near danger. Cheaper on fuel each level."},
        {"escape", Tab::Passives, "ESCAPE THRUSTERS",
         "Tear out of grips and stuns with fewer taps."},
        {"fuel", Tab::Passives, "FUEL CELLS",
         "A bigger tank for the time shield and the thrusters."},
        {"magnet", Tab::Collectables, "SOUL MAGNET", "Pickups fly to you from further away."},
        {"luck", Tab::Collectables, "LUCKY CHARM", "More coins come out worth a nickel or a dime."},
        {"ammoPotency", Tab::Collectables, "RICH AMMO", "Every ammunition pickup refills more."},
        {"healthPotency", Tab::Collectables, "RICH REPAIRS", "Every health pickup mends more."},
        {"ammoDrop", Tab::Collectables, "AMMO SCAVENGER", "Enemies drop ammunition more often."},
        {"healthDrop", Tab::Collectables, "REPAIR SCAVENGER", "Enemies drop health more often."},
        {"soulDrop", Tab::Collectables, "SOUL HARVEST",
         "Every enemy you bring down drops extra coins."},
    };
    return entries;
}

const std::vector<TextPicker::TextField>& ShopCatalog::ShopkeeperLines() {
    const platform::vec4 pink{1.0f, 0.45f, 0.8f, 1.0f};
    const platform::vec4 cyan{0.45f, 0.95f, 1.0f, 1.0f};
    const platform::vec4 gold{1.0f, 0.84f, 0.4f, 1.0f};
    // Filled on the first call only. The three colours above are copied into the lines at that
    // point.
    static const std::vector<TextPicker::TextField> lines = {
        {"\"Souls in, steel out. That's the whole deal.\"", pink},
        {"\"Every coin you dropped out there, I'd have picked up. Spend them.\"", gold},
        {"\"Don't lean on the glass. Point at what you want.\"", cyan},
        {"\"That ship of yours rattles. I can hear it from here.\"", pink},
        {"\"No refunds. The souls have opinions about refunds.\"", gold},
        {"\"Back already? The arena must be fond of you.\"", cyan},
        {"\"Buy it now, thank me when the walls close in.\"", pink},
        {"\"I melt the souls down myself. Don't ask what they say.\"", gold},
        {"\"Died out there? Happens. Buy something sturdier.\"", cyan},
        {"\"A full bar is a happy bar. A gold brick is happier.\"", gold},
    };
    return lines;
}

// Gathers the faults before it throws, so a single run shows everything that has to be mended. It
// returns quietly when both sides agree.
void ShopCatalog::Check(const DesignerTables& tables) {
    std::vector<std::string> faults;
    // The tab decides which table is searched: Weapons looks among the weapons, and both other
    // tabs look among the upgrades.
    auto inTables = [&tables](const Entry& e) {
        if (e.tab == Tab::Weapons) {
            return std::any_of(tables.weapons.begin(), tables.weapons.end(),
                               [&e](const auto& w) { return w.name == e.name; });
        }
        return std::any_of(tables.upgrades.begin(), tables.upgrades.end(),
                           [&e](const auto& u) { return u.name == e.name; });
    };
    for (const Entry& e : Entries()) {
        if (!inTables(e)) faults.push_back("the shop sells '" + e.name + "', which no table lists");
    }
    // The same question from the other side. The kind must match as well as the name: "damage"
    // sits under Passives, so it answers for an upgrade called "damage" but not for a weapon of
    // that name.
    auto listed = [](const std::string& name, bool weapon) {
        return std::any_of(Entries().begin(), Entries().end(), [&](const Entry& e) {
            return e.name == name && (e.tab == Tab::Weapons) == weapon;
        });
    };
    for (const auto& w : tables.weapons) {
        if (!listed(w.name, true))
            faults.push_back("weapon '" + w.name + "' has no place in the shop");
    }
    for (const auto& u : tables.upgrades) {
        if (!listed(u.name, false))
            faults.push_back("upgrade '" + u.name + "' has no place in the shop");
    }
    if (faults.empty()) return;
    std::string message = "shop catalogue:";
    // Each fault gets its own indented line under the heading.
    for (const std::string& f : faults) message += "\n  " + f;
    throw platform::ContentError(message);
}

void ShopCatalog::CheckShipped() {
    Check(DesignerTables::Shipped());
}

}  // namespace soul
