#include "content/waves/DesignerWaves.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <sstream>

#include "content/pools/PoolRegistry.h"
#include "content/sound/GameSounds.h"
#include "platform/core/ContentFaults.h"
#include "platform/core/Errors.h"
#include "platform/core/JsonFields.h"

namespace soul {
namespace {

using nlohmann::json;
using platform::ContentFaults;
using platform::JsonFields;
using Place = ContentFaults::Place;

constexpr const char* kFile = "designer_waves.json";

bool IsEnemyKind(const std::string& name) {
    const auto& kinds = ChapterEnemyKinds();
    return std::any_of(kinds.begin(), kinds.end(),
                       [&](const EnemyKind& k) { return k.name == name; });
}

void CheckName(JsonFields& r, const std::string& name, const char* key) {
    r.Check(name.empty() || IsEnemyKind(name), key,
            "'" + name + "' is not among the spawner's enemy kinds");
}

std::vector<RandomWave::Enemy> ReadTable(const json& list, const Place& at, ContentFaults& faults) {
    std::vector<RandomWave::Enemy> table;
    if (!list.is_array() || list.empty()) {
        faults.Add(at, "needs a list of at least one enemy kind");
        return table;
    }
    for (size_t i = 0; i < list.size(); ++i) {
        JsonFields r(list[i], at.Item(i), faults,
                     {"name", "baseChance", "difficultyFactor", "danger", "minDif"});
        RandomWave::Enemy e;
        r.Get("name", e.name);
        CheckName(r, e.name, "name");
        r.Get("baseChance", e.baseChance);
        r.Get("difficultyFactor", e.difficultyFactor);
        r.Get("danger", e.danger);
        r.Optional("minDif", e.minDif);
        r.Check(e.baseChance >= 0, "baseChance", "must be 0 or more");
        // The danger budget is filled kind by kind: a kind of no danger never fills it.
        r.Check(e.danger >= 1, "danger", "must be 1 or more");
        table.push_back(e);
    }
    return table;
}

MultiPurposeWave::SpawnRoutine ReadStream(const json& obj, const Place& at, ContentFaults& faults) {
    MultiPurposeWave::SpawnRoutine s;
    JsonFields r(obj, at, faults,
                 {"myname", "i_base", "i_mod", "t_base", "t_mod", "amountToSpawn", "spawnSide",
                  "waveType", "spawnPosMin", "spawnPosMax", "enemyNames", "enemyChances"});
    r.Get("myname", s.myname);
    r.Get("i_base", s.i_base);
    r.Optional("i_mod", s.i_mod);
    r.Get("t_base", s.t_base);
    r.Optional("t_mod", s.t_mod);
    r.Get("amountToSpawn", s.amountToSpawn);
    r.Check(s.amountToSpawn >= 1, "amountToSpawn", "must be 1 or more");
    r.Check(s.t_base > 0.0f, "t_base", "must be above 0");
    if (const json* sides = r.List("spawnSide")) {
        for (size_t i = 0; i < sides->size(); ++i) {
            int side = 0;
            if (!JsonFields::Value((*sides)[i], side, r.At("spawnSide").Item(i), faults)) continue;
            if (side < 1 || side > 4) {
                faults.Add(r.At("spawnSide").Item(i), "a wall is 1 (top) to 4 (right)");
                continue;
            }
            s.spawnSide.push_back(static_cast<MultiPurposeWave::Direction>(side));
        }
        r.Check(!sides->empty(), "spawnSide", "needs at least one wall");
    }
    std::string type = "mixed";
    r.Optional("waveType", type);
    r.Check(type == "mixed" || type == "constant", "waveType", "is 'mixed' or 'constant'");
    s.waveType = type == "constant" ? MultiPurposeWave::WaveType::constant
                                    : MultiPurposeWave::WaveType::mixed;
    r.Optional("spawnPosMin", s.spawnPosMin);
    r.Optional("spawnPosMax", s.spawnPosMax);
    r.Check(s.spawnPosMin <= s.spawnPosMax && s.spawnPosMin >= -0.5f && s.spawnPosMax <= 0.5f,
            "spawnPosMin", "the spawn range lies within -0.5 to 0.5 of the wall, min first");
    if (const json* names = r.List("enemyNames")) {
        for (size_t i = 0; i < names->size(); ++i) {
            std::string n;
            if (!JsonFields::Value((*names)[i], n, r.At("enemyNames").Item(i), faults)) continue;
            if (!IsEnemyKind(n))
                faults.Add(r.At("enemyNames").Item(i),
                           "'" + n + "' is not among the spawner's enemy kinds");
            s.enemyNames.push_back(n);
        }
    }
    if (const json* chances = r.List("enemyChances")) {
        for (size_t i = 0; i < chances->size(); ++i) {
            int c = 0;
            if (JsonFields::Value((*chances)[i], c, r.At("enemyChances").Item(i), faults))
                s.enemyChances.push_back(c);
        }
    }
    r.Check(s.enemyNames.size() == s.enemyChances.size(), "enemyChances",
            "needs one weight per name of enemyNames");
    r.Check(!s.enemyNames.empty(), "enemyNames", "needs at least one name");
    return s;
}

}  // namespace

const std::vector<std::string>& DesignerWaves::MutatorKinds() {
    static const std::vector<std::string> kinds = {"MiddleMace", "FourCornersMaces", "WebMutator"};
    return kinds;
}

DesignerWaves DesignerWaves::Parse(std::string_view text) {
    ContentFaults faults;
    DesignerWaves out;
    const std::optional<json> doc = JsonFields::Parse(text, kFile, faults);
    if (!doc) faults.ThrowIfAny();
    JsonFields top(*doc, {kFile, "", ""}, faults,
                   {"enemyTables", "multiPurpose", "mutators", "notes"});
    faults.ThrowIfAny();
    if (const json* tables = top.Find("enemyTables")) {
        if (!tables->is_object()) {
            faults.Add(top.At("enemyTables"), "must map table names to lists");
        } else {
            for (const auto& [name, list] : tables->items())
                out.enemyTables[name] =
                    ReadTable(list, top.place().Entry("enemy table '" + name + "'"), faults);
        }
    }
    if (const json* mp = top.Find("multiPurpose")) {
        if (!mp->is_object()) {
            faults.Add(top.At("multiPurpose"), "must map wave names to waves");
        } else {
            for (const auto& [name, obj] : mp->items()) {
                const Place at = top.place().Entry("multi-purpose wave '" + name + "'");
                JsonFields r(obj, at, faults,
                             {"roomWidth", "roomHeight", "camSize", "spawnRoutines"});
                MultiPurpose w;
                r.Get("roomWidth", w.roomWidth);
                r.Get("roomHeight", w.roomHeight);
                r.Get("camSize", w.camSize);
                r.Check(w.roomWidth > 0.0f && w.roomHeight > 0.0f, "roomWidth",
                        "the room must have a size");
                if (const json* streams = r.List("spawnRoutines")) {
                    for (size_t i = 0; i < streams->size(); ++i)
                        w.spawnRoutines.push_back(
                            ReadStream((*streams)[i], r.At("spawnRoutines").Item(i), faults));
                    r.Check(!streams->empty(), "spawnRoutines", "needs at least one stream");
                }
                out.multiPurpose[name] = std::move(w);
            }
        }
    }
    if (const json* list = top.List("mutators")) {
        for (size_t i = 0; i < list->size(); ++i) {
            JsonFields r((*list)[i], top.place().Entry("mutator", "", i), faults,
                         {"kind", "difficultyCapMin", "difficultyCapMax", "chance"});
            Mutator m;
            r.Get("kind", m.kind);
            const auto& kinds = MutatorKinds();
            r.Check(m.kind.empty() || std::find(kinds.begin(), kinds.end(), m.kind) != kinds.end(),
                    "kind", "no mutator named '" + m.kind + "'");
            r.Get("difficultyCapMin", m.difficultyCapMin);
            r.Get("difficultyCapMax", m.difficultyCapMax);
            r.Get("chance", m.chance);
            r.Check(m.difficultyCapMin <= m.difficultyCapMax, "difficultyCapMin",
                    "is above difficultyCapMax");
            r.Check(m.chance >= 0, "chance", "must be 0 or more");
            out.mutators.push_back(m);
        }
    }
    faults.ThrowIfAny();
    return out;
}

const DesignerWaves& DesignerWaves::Shipped() {
    static const DesignerWaves shipped = [] {
        const std::string path = GameSounds::ShippedDataFolder() + "/" + kFile;
        std::ifstream in(path);
        if (!in) {
            ContentFaults faults;
            faults.Add({path, "", ""}, "cannot be read");
            faults.ThrowIfAny();
        }
        std::stringstream text;
        text << in.rdbuf();
        return Parse(text.str());
    }();
    return shipped;
}

}  // namespace soul
