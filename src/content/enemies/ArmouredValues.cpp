#include "content/enemies/ArmouredValues.h"

#include <map>
#include <optional>

#include "content/ShippedTable.h"
#include "content/pools/PoolRegistry.h"
#include "platform/core/ContentFaults.h"
#include "platform/core/Errors.h"
#include "platform/core/JsonFields.h"

namespace soul {

namespace {

using platform::ContentFaults;
using platform::JsonFields;
using json = nlohmann::json;

/// The object under `key`, read by `read`; a fault when it is missing.
template <class Read>
void Nested(JsonFields& r, ContentFaults& faults, const char* key, Read read) {
    if (const json* j = r.Find(key)) {
        read(*j, r.At(key), faults);
    } else {
        r.Check(false, key, "missing");
    }
}

void ReadCore(const json& j, const ContentFaults::Place& at, ContentFaults& faults,
              ArmouredValues::Core& c) {
    JsonFields r(j, at, faults, {"MaxHealth", "damageLimit"});
    r.GetAbove0("MaxHealth", c.MaxHealth);
    r.GetAbove0("damageLimit", c.damageLimit);
}

void ReadStun(const json& j, const ContentFaults::Place& at, ContentFaults& faults,
              ArmouredValues::Stun& s, std::initializer_list<const char*> known,
              ArmouredValues::Launcher* beam) {
    JsonFields r(j, at, faults, known);
    r.GetAtLeast0("length", s.length);
    r.GetAtLeast0("damage", s.damage);
    r.GetAtLeast0("force", s.force);
    if (beam) {
        r.GetAbove0("warnSeconds", beam->warnSeconds);
        r.GetAbove0("fireSeconds", beam->fireSeconds);
        r.GetAbove0("reach", beam->reach);
    }
}

void ReadImpaler(const json& j, const ContentFaults::Place& at, ContentFaults& faults,
                 ArmouredValues::Impaler& v) {
    JsonFields r(j, at, faults,
                 {"maxHealth", "turnRate", "drag", "dangerFactor", "innactiveTime", "freezeTime",
                  "coins", "stunLength", "stunDamage", "core", "windUpSeconds"});
    r.GetAbove0("maxHealth", v.maxHealth);
    r.GetAbove0("turnRate", v.turnRate);
    r.GetAtLeast0("drag", v.drag);
    r.GetAtLeast0("dangerFactor", v.dangerFactor);
    r.GetAtLeast0("innactiveTime", v.innactiveTime);
    r.GetAtLeast0("freezeTime", v.freezeTime);
    if (r.Get("coins", v.coins)) r.Check(v.coins >= 0, "coins", "must be 0 or more");
    r.GetAtLeast0("stunLength", v.stunLength);
    r.GetAtLeast0("stunDamage", v.stunDamage);
    r.GetAbove0("windUpSeconds", v.windUpSeconds);
    Nested(r, faults, "core",
           [&](const json& c, const auto& p, ContentFaults& f) { ReadCore(c, p, f, v.core); });
}

void ReadLauncher(const json& j, const ContentFaults::Place& at, ContentFaults& faults,
                  ArmouredValues::Launcher& v) {
    JsonFields r(j, at, faults,
                 {"turnRate", "drag", "dangerFactor", "innactiveTime", "freezeTime", "stunLength",
                  "stunDamage", "core", "fist", "beam"});
    r.GetAbove0("turnRate", v.turnRate);
    r.GetAtLeast0("drag", v.drag);
    r.GetAtLeast0("dangerFactor", v.dangerFactor);
    r.GetAtLeast0("innactiveTime", v.innactiveTime);
    r.GetAtLeast0("freezeTime", v.freezeTime);
    r.GetAtLeast0("stunLength", v.stunLength);
    r.GetAtLeast0("stunDamage", v.stunDamage);
    Nested(r, faults, "core",
           [&](const json& c, const auto& p, ContentFaults& f) { ReadCore(c, p, f, v.core); });
    Nested(r, faults, "fist", [&](const json& c, const auto& p, ContentFaults& f) {
        ReadStun(c, p, f, v.fist, {"length", "damage", "force"}, nullptr);
    });
    Nested(r, faults, "beam", [&](const json& c, const auto& p, ContentFaults& f) {
        ReadStun(c, p, f, v.beam,
                 {"length", "damage", "force", "warnSeconds", "fireSeconds", "reach"}, &v);
    });
}

}  // namespace

ArmouredValues ArmouredValues::Load(const std::string& path) {
    ContentFaults faults;
    ArmouredValues v;
    if (const std::optional<json> doc = JsonFields::ReadFile(path, faults)) {
        JsonFields r(
            *doc, {path, "", ""}, faults,
            {"notes", "particles", "impaler", "launcher", "whiteBloodCell", "acidShooter"});
        Nested(r, faults, "particles", [&](const json& j, const auto& at, ContentFaults& f) {
            JsonFields p(j, at, f, {"vital", "nonVital"});
            p.Get("vital", v.vitalParticles);
            p.Get("nonVital", v.nonVitalParticles);
        });
        Nested(r, faults, "impaler", [&](const json& j, const auto& at, ContentFaults& f) {
            ReadImpaler(j, at, f, v.impaler);
        });
        Nested(r, faults, "launcher", [&](const json& j, const auto& at, ContentFaults& f) {
            ReadLauncher(j, at, f, v.launcher);
        });
        Nested(r, faults, "whiteBloodCell", [&](const json& j, const auto& at, ContentFaults& f) {
            JsonFields c(j, at, f, {"core", "burstEvery"});
            c.GetAbove0("burstEvery", v.whiteBloodCell.burstEvery);
            Nested(c, f, "core", [&](const json& cj, const auto& cp, ContentFaults& cf) {
                ReadCore(cj, cp, cf, v.whiteBloodCell.core);
            });
        });
        Nested(r, faults, "acidShooter", [&](const json& j, const auto& at, ContentFaults& f) {
            JsonFields a(
                j, at, f,
                {"fireRate", "bulletSpread", "bulletSpeed", "bulletColour", "warnSeconds"});
            ArmouredValues::Acid& s = v.acidShooter;
            a.GetAbove0("fireRate", s.fireRate);
            a.GetAtLeast0("bulletSpread", s.bulletSpread);
            a.GetAbove0("bulletSpeed", s.bulletSpeed);
            if (a.Get("bulletColour", s.bulletColour)) {
                a.Check(glm::all(glm::greaterThanEqual(s.bulletColour, platform::vec4(0.0f))) &&
                            glm::all(glm::lessThanEqual(s.bulletColour, platform::vec4(1.0f))),
                        "bulletColour",
                        "must be four numbers from 0 to 1 (red, green, blue, alpha)");
            }
            if (a.Get("warnSeconds", s.warnSeconds)) {
                a.Check(s.warnSeconds > 0.0f && s.warnSeconds < s.fireRate, "warnSeconds",
                        "must be above 0 and below fireRate");
            }
        });
    }
    faults.ThrowIfAny();
    return v;
}

const ArmouredValues& ArmouredValues::Shipped() {
    return ShippedTable<ArmouredValues>("armoured.json");
}

void ArmouredValues::CheckShipped() {
    const ArmouredValues& v = Shipped();
    std::string missing;
    for (const std::string& name : {v.vitalParticles, v.nonVitalParticles}) {
        if (!ChapterHasEffectPool(name)) missing += (missing.empty() ? "" : ", ") + name;
    }
    if (!missing.empty()) {
        throw platform::ContentError(
            "armoured.json: particles name no effect pool of the "
            "chapter scenes: " +
            missing);
    }
}

}  // namespace soul
