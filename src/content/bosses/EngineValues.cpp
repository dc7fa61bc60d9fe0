#include "content/bosses/EngineValues.h"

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
        r.Check(glm::all(glm::greaterThanEqual(out, vec4(0.0f))) &&
                    glm::all(glm::lessThanEqual(out, vec4(1.0f))),
                key, "must be four numbers from 0 to 1 (red, green, blue, alpha)");
    }
}

void ReadStun(JsonFields& parent, const char* key, ContentFaults& faults, EngineValues::Stun& s,
              float* windUp = nullptr) {
    const nlohmann::json* j = parent.Find(key);
    if (!j) {
        parent.Check(false, key, "missing");
        return;
    }
    JsonFields r = windUp ? JsonFields(*j, parent.At(key), faults,
                                       {"length", "damage", "force", "windUpSeconds"})
                          : JsonFields(*j, parent.At(key), faults, {"length", "damage", "force"});
    r.GetAtLeast0("length", s.length);
    r.GetAtLeast0("damage", s.damage);
    r.GetAtLeast0("force", s.force);
    if (windUp) r.GetAbove0("windUpSeconds", *windUp);
}

void ReadThirdForm(JsonFields& parent, ContentFaults& faults, EngineValues::ThirdForm& t) {
    const nlohmann::json* j = parent.Find("thirdForm");
    if (!j) {
        parent.Check(false, "thirdForm", "missing");
        return;
    }
    JsonFields r(*j, parent.At("thirdForm"), faults,
                 {"maxHealth", "speed", "turnRate", "gunSeconds", "colour"});
    r.GetAbove0("maxHealth", t.maxHealth);
    r.GetAbove0("speed", t.speed);
    r.GetAbove0("turnRate", t.turnRate);
    if (r.Get("gunSeconds", t.gunSeconds))
        r.Check(t.gunSeconds >= 1.0f, "gunSeconds", "must be at least 1: the guns take 0.8 s");
    Colour(r, "colour", t.colour);
}

}  // namespace

EngineValues EngineValues::Load(const std::string& path) {
    ContentFaults faults;
    EngineValues v;
    if (const std::optional<nlohmann::json> doc = JsonFields::ReadFile(path, faults)) {
        JsonFields r(
            *doc, {path, "", ""}, faults,
            {"notes", "MaxHealth", "damageLimit", "turnRate", "dangerFactor", "innactiveTime",
             "firstFormColour", "secondFormColor", "hull", "punch", "whirl", "thirdForm"});
        r.GetAbove0("MaxHealth", v.MaxHealth);
        r.GetAbove0("damageLimit", v.damageLimit);
        r.GetAbove0("turnRate", v.turnRate);
        r.GetAtLeast0("dangerFactor", v.dangerFactor);
        r.GetAtLeast0("innactiveTime", v.innactiveTime);
        Colour(r, "firstFormColour", v.firstFormColour);
        Colour(r, "secondFormColor", v.secondFormColor);
        ReadStun(r, "hull", faults, v.hull);
        ReadStun(r, "punch", faults, v.punch, &v.punchWindUp);
        ReadStun(r, "whirl", faults, v.whirl);
        ReadThirdForm(r, faults, v.thirdForm);
    }
    faults.ThrowIfAny();
    return v;
}

const EngineValues& EngineValues::Shipped() {
    return ShippedTable<EngineValues>("engine.json");
}

}  // namespace soul
