#include "content/bosses/SnakeValues.h"

#include <map>
#include <optional>

#include "content/ShippedTable.h"
#include "platform/core/ContentFaults.h"
#include "platform/core/JsonFields.h"

namespace soul {

namespace {

using platform::ContentFaults;
using platform::JsonFields;
using platform::vec4;

void Colour(JsonFields& r, const char* key, vec4& out) {
    if (r.Get(key, out)) {
        // Both ends are allowed, and one component outside is enough to fail: (1, 0.5, 0, 1.2) is
        // rejected for its alpha.
        r.Check(glm::all(glm::greaterThanEqual(out, vec4(0.0f))) &&
                    glm::all(glm::lessThanEqual(out, vec4(1.0f))),
                key, "must be four numbers from 0 to 1 (red, green, blue, alpha)");
    }
}

void ReadSpit(const nlohmann::json& j, const ContentFaults::Place& at, ContentFaults& faults,
              SnakeValues::Spit& s) {
    JsonFields r(j, at, faults, {"speed", "range", "damage", "stunLength", "colour"});
    r.GetAbove0("speed", s.speed);
    r.GetAbove0("range", s.range);
    if (r.Get("damage", s.damage)) r.Check(s.damage >= 0.0f, "damage", "must be 0 or more");
    if (r.Get("stunLength", s.stunLength))
        r.Check(s.stunLength >= 0.0f, "stunLength", "must be 0 or more");
    Colour(r, "colour", s.colour);
}

}  // namespace

SnakeValues SnakeValues::Load(const std::string& path) {
    ContentFaults faults;
    SnakeValues v;
    if (const std::optional<nlohmann::json> doc = JsonFields::ReadFile(path, faults)) {
        JsonFields r(*doc, {path, "", ""}, faults,
                     {"notes", "maxHealth", "turnRate", "boostSpeed", "number_of_segments", "coins",
                      "gripStrength", "gripFollowSpeed", "gripDamage", "gripRange", "dangerFactor",
                      "spitAmount", "lilSpitSeconds", "phaseOneColour", "phaseTwoColour",
                      "phaseThreeColour", "spit"});
        r.GetAbove0("maxHealth", v.maxHealth);
        r.GetAbove0("turnRate", v.turnRate);
        r.GetAbove0("boostSpeed", v.boostSpeed);
        if (r.Get("number_of_segments", v.number_of_segments)) {
            r.Check(v.number_of_segments >= kFewestSegments, "number_of_segments",
                    "must be at least " + std::to_string(kFewestSegments) +
                        ": the death ends the chapter at segment " +
                        std::to_string(kFewestSegments));
        }
        if (r.Get("coins", v.coins)) r.Check(v.coins >= 0, "coins", "must be 0 or more");
        r.GetAbove0("gripStrength", v.gripStrength);
        r.GetAbove0("gripFollowSpeed", v.gripFollowSpeed);
        if (r.Get("gripDamage", v.gripDamage))
            r.Check(v.gripDamage >= 0.0f, "gripDamage", "must be 0 or more");
        r.GetAbove0("gripRange", v.gripRange);
        if (r.Get("dangerFactor", v.dangerFactor))
            r.Check(v.dangerFactor >= 0.0f, "dangerFactor", "must be 0 or more");
        if (r.Get("spitAmount", v.spitAmount))
            r.Check(v.spitAmount > 0, "spitAmount", "must be above 0");
        r.GetAbove0("lilSpitSeconds", v.lilSpitSeconds);
        Colour(r, "phaseOneColour", v.phaseOneColour);
        Colour(r, "phaseTwoColour", v.phaseTwoColour);
        Colour(r, "phaseThreeColour", v.phaseThreeColour);
        if (const nlohmann::json* spit = r.Find("spit")) {
            ReadSpit(*spit, r.At("spit"), faults, v.spit);
        } else {
            r.Check(false, "spit", "missing");
        }
    }
    faults.ThrowIfAny();
    return v;
}

const SnakeValues& SnakeValues::Shipped() {
    return ShippedTable<SnakeValues>("snake.json");
}

}  // namespace soul
