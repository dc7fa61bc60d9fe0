#include "content/waves/WavePlan.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>

#include "content/waves/DesignerWaves.h"
#include "content/waves/WaveTemplates.h"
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

WavePlan::Wave ReadWave(const json& obj, const Place& at, const char* defaultType,
                        ContentFaults& faults) {
    WavePlan::Wave w;
    w.type = defaultType;
    JsonFields r(obj, at, faults,
                 {"kind", "waveName", "type", "difficultyCapMin", "difficultyCapMax", "chance",
                  "templates", "position", "rotation", "design", "Endless", "notes"});
    if (!r.ok()) return w;
    r.Get("kind", w.kind);
    const auto& kinds = WavePlan::Kinds();
    r.Check(w.kind.empty() || std::find(kinds.begin(), kinds.end(), w.kind) != kinds.end(), "kind",
            "no wave class named '" + w.kind + "'");
    r.Optional("waveName", w.waveName);
    if (w.waveName.empty()) w.waveName = w.kind;
    r.Optional("type", w.type);
    const bool classic = w.type == "classic";
    for (const auto& [key, out] :
         {std::pair<const char*, int*>{"difficultyCapMin", &w.difficultyCapMin},
          {"difficultyCapMax", &w.difficultyCapMax},
          {"chance", &w.chance}}) {
        if (classic) {
            r.Get(key, *out);
        } else {
            r.Optional(key, *out);
        }
    }
    r.Check(w.difficultyCapMin <= w.difficultyCapMax, "difficultyCapMin",
            "is above difficultyCapMax");
    r.Check(w.chance >= 0, "chance", "must be 0 or more");
    if (const json* t = r.List("templates", false)) {
        for (size_t i = 0; i < t->size(); ++i) {
            std::string name;
            if (!JsonFields::Value((*t)[i], name, r.At("templates").Item(i), faults)) continue;
            w.templates.push_back(name);
            if (!WaveTemplates::Has(name)) {
                faults.Add(r.At("templates").Item(i), "no wave template named '" + name + "'");
            }
        }
    }
    r.Check(w.templates.empty() || w.kind == "MiniBossWave" || w.kind == "SnakeBoy", "templates",
            "only mini-boss and snake waves take templates");
    r.Check(w.kind != "SnakeBoy" || w.templates.size() <= 1, "templates",
            "a snake wave takes one template");
    r.Optional("position", w.position);
    r.Optional("rotation", w.rotation);
    r.Optional("design", w.design);
    r.Optional("Endless", w.endless);
    const bool random = w.kind == "RandomWave", designed = w.kind == "MultiPurposeWave";
    r.Check(random || designed || w.design.empty(), "design",
            "only random and multi-purpose waves take a design");
    r.Check(random || !w.endless, "Endless", "only random waves take it");
    if (random || designed) {
        const DesignerWaves& d = DesignerWaves::Shipped();
        const bool known =
            random ? d.enemyTables.count(w.design) > 0 : d.multiPurpose.count(w.design) > 0;
        r.Check(known, "design",
                std::string(random ? "no enemy table" : "no multi-purpose wave") + " named '" +
                    w.design + "' in designer_waves.json");
    }
    return w;
}

WavePlan ParsePlan(std::string_view text, const std::string& file, const std::string& scene) {
    ContentFaults faults;
    WavePlan plan;
    plan.scene = scene;
    const std::optional<json> doc = JsonFields::Parse(text, file, faults);
    // The text must have parsed before `*doc` is read below; an unparsable file ends here.
    if (!doc) faults.ThrowIfAny();
    JsonFields top(*doc, {file, "", ""}, faults,
                   {"difCurve", "minLength", "maxLength", "miniBoss", "waves", "minibossWave",
                    "bossWave", "notes"});
    // Stops on a bad top level before its fields are read one by one.
    faults.ThrowIfAny();

    const json* curve = top.List("difCurve");
    top.Check(!curve || !curve->empty(), "difCurve", "needs at least one key");
    if (curve) {
        std::vector<platform::Keyframe> keys;
        for (size_t i = 0; i < curve->size(); ++i) {
            JsonFields k((*curve)[i], top.At("difCurve").Item(i), faults,
                         {"time", "value", "inTangent", "outTangent"});
            platform::Keyframe key;
            k.Get("time", key.time);
            k.Get("value", key.value);
            k.Optional("inTangent", key.inTangent);
            k.Optional("outTangent", key.outTangent);
            keys.push_back(key);
        }
        plan.difCurve = platform::AnimationCurve(std::move(keys));
    }
    top.Get("minLength", plan.minLength);
    top.Get("maxLength", plan.maxLength);
    top.Optional("miniBoss", plan.miniBoss);
    top.Check(plan.minLength >= 0, "minLength", "must be 0 or more");
    top.Check(plan.maxLength >= 0, "maxLength", "must be 0 or more");
    // A run length is drawn from minLength up to maxLength - 1. Lengths 5 and 6 pass and always
    // give 5, while 6 and 6 fail because nothing is left to draw. A maxLength of 0 is exempt: it
    // means the boss alone.
    top.Check(plan.maxLength == 0 || plan.minLength <= plan.maxLength - 1, "minLength",
              "is above maxLength - 1 (the upper bound is excluded)");
    top.Check(plan.miniBoss >= 0, "miniBoss", "must be 0 or more");

    if (const json* waves = top.List("waves")) {
        for (size_t i = 0; i < waves->size(); ++i) {
            plan.waves.push_back(
                ReadWave((*waves)[i], top.place().Entry("wave", "", i), "classic", faults));
        }
    }
    if (const json* mini = top.Find("minibossWave")) {
        plan.minibossWave = ReadWave(*mini, top.place().Entry("minibossWave"), "miniboss", faults);
    } else {
        // The entry may be left out only while miniBoss is 0. Its kind then stays empty, which
        // BuildChapterWaves takes as no mini-boss wave.
        top.Check(plan.miniBoss == 0, "minibossWave", "missing while miniBoss places one");
    }
    if (const json* boss = top.Find("bossWave")) {
        plan.bossWave = ReadWave(*boss, top.place().Entry("bossWave"), "boss", faults);
    } else {
        top.Check(false, "bossWave", "missing");
    }
    // The coverage check needs a complete curve and wave list; on half-read data it would report
    // gaps that merely follow from the faults above.
    faults.ThrowIfAny();

    const std::vector<int> gaps = plan.UncoveredDifficulties();
    if (!gaps.empty()) {
        std::ostringstream list;
        // Lists at most 12 gaps; with 15, the first 12 are printed and followed by an ellipsis.
        for (size_t i = 0; i < gaps.size() && i < 12; ++i) list << (i ? ", " : "") << gaps[i];
        if (gaps.size() > 12) list << ", ...";
        faults.Add(top.At("waves"), "no classic wave allows difficulty " + list.str() +
                                        " (curve plus a curse of 0 to " +
                                        std::to_string(WavePlan::kMaxCurse) + ")");
    }
    faults.ThrowIfAny();
    return plan;
}

}  // namespace

const std::vector<std::string>& WavePlan::Scenes() {
    static const std::vector<std::string> scenes = {"Section1", "Section2", "Section3",  "Section4",
                                                    "Section5", "Endless",  "ArcadeMode"};
    return scenes;
}

const std::vector<std::string>& WavePlan::Kinds() {
    static const std::vector<std::string> kinds = {
        "RunnerToTheSide", "SawParty",     "SheilderWave",    "TickParty",      "TickCreeperParty",
        "MixedParty",      "RunnerParty",  "CreeperParty",    "RunnerCorridor", "ChargerToTheSide",
        "ChaserToTheSide", "MiniBossWave", "SnakeBoy",        "HeartBossWave",  "EmptyWave",
        "EndlessEnd",      "RandomWave",   "MultiPurposeWave"};
    return kinds;
}

// Opens no file; the path is built only to name the source in fault messages.
WavePlan WavePlan::Parse(std::string_view text, const std::string& scene) {
    return ParsePlan(text, "waves/" + scene + ".json", scene);
}

WavePlan WavePlan::Load(const std::string& dataFolder, const std::string& scene) {
    const std::string path = dataFolder + "/waves/" + scene + ".json";
    std::ifstream in(path);
    if (!in) {
        ContentFaults faults;
        faults.Add({path, "", ""}, "cannot be read");
        // Always throws, as a fault was just added, so the reading below runs only on an open
        // stream.
        faults.ThrowIfAny();
    }
    std::stringstream text;
    text << in.rdbuf();
    return ParsePlan(text.str(), path, scene);
}

// Loads a scene on first use and returns the cached plan afterwards, so later edits to the file
// are not seen. References stay valid as other scenes are added, because std::map does not move
// its entries.
const WavePlan& WavePlan::Shipped(const std::string& scene) {
    static std::map<std::string, WavePlan> plans;
    auto it = plans.find(scene);
    if (it == plans.end()) {
        // Load runs before emplace, so a plan that throws is not cached and the next call tries
        // again.
        it = plans.emplace(scene, Load(platform::Application::assetsPath + "/data", scene)).first;
    }
    return it->second;
}

void WavePlan::CheckShipped() {
    ContentFaults faults;
    for (const std::string& scene : Scenes()) {
        try {
            Shipped(scene);
        } catch (const platform::ContentError& e) {
            // One bad plan does not stop the loop, so the final error covers all scenes. Good
            // plans stay cached for the game to use.
            faults.AddReport(e.what());
        }
    }
    faults.ThrowIfAny();
}

namespace {
/// Wave indices the planner can reach: 0 to the longest run length the draw can give.
int LastIndex(const WavePlan& plan) {
    // The upper bound is excluded from the draw: lengths 4 and 7 can give 4, 5 or 6, so the last
    // index is 6. With maxLength 0 the result is minLength.
    return std::max(plan.minLength, plan.maxLength - 1);
}
}  // namespace

// Samples the curve at whole wave indices, not between them, and rounds each value as the coverage
// check does: 2.5 becomes 2 and 3.5 becomes 4. No curse is added, since the smallest is 0.
int WavePlan::lowestDifficulty() const {
    int lo = platform::RoundHalfEven(difCurve.Evaluate(0.0f));
    for (int i = 1; i <= LastIndex(*this); ++i) {
        lo = std::min(lo, platform::RoundHalfEven(difCurve.Evaluate(static_cast<float>(i))));
    }
    return lo;
}

int WavePlan::highestDifficulty() const {
    int hi = platform::RoundHalfEven(difCurve.Evaluate(0.0f));
    for (int i = 1; i <= LastIndex(*this); ++i) {
        hi = std::max(hi, platform::RoundHalfEven(difCurve.Evaluate(static_cast<float>(i))));
    }
    // The largest curse goes on top of the highest rounded curve value, giving the upper end of
    // what UncoveredDifficulties tests.
    return hi + kMaxCurse;
}

std::vector<int> WavePlan::UncoveredDifficulties() const {
    std::vector<int> gaps;
    if (maxLength == 0) return gaps;  // the boss alone: nothing is rolled
    // A set, because neighbouring waves often reach the same difficulty; it also makes the gaps
    // come out in ascending order without repeats.
    std::set<int> reachable;
    for (int i = 0; i <= LastIndex(*this); ++i) {
        const int base = platform::RoundHalfEven(difCurve.Evaluate(static_cast<float>(i)));
        // Each curve value stands for a range: if kMaxCurse were 2, a base of 3 would add 3, 4 and
        // 5.
        for (int curse = 0; curse <= kMaxCurse; ++curse) reachable.insert(base + curse);
    }
    for (int d : reachable) {
        // A wave with chance 0 does not count as cover, even when its caps include the difficulty.
        // Caps 2 to 4 cover 2, 3 and 4.
        const bool covered = std::any_of(waves.begin(), waves.end(), [d](const Wave& w) {
            return w.type == "classic" && w.chance > 0 && w.difficultyCapMin <= d &&
                   d <= w.difficultyCapMax;
        });
        if (!covered) gaps.push_back(d);
    }
    return gaps;
}

}  // namespace soul
