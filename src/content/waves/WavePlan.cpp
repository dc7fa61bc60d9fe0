#include "content/waves/WavePlan.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "content/waves/WaveTemplates.h"
#include "platform/core/Application.h"
#include "platform/core/Errors.h"

namespace soul {
namespace {

using nlohmann::json;

/// Every fault of one plan, reported together.
class Faults {
  public:
    explicit Faults(std::string file) : file_(std::move(file)) {}
    void Add(const std::string& where, const std::string& what) {
        list_.push_back(where + ": " + what);
    }
    void ThrowIfAny() const {
        if (list_.empty()) return;
        std::string text = "wave plan " + file_ + " is faulty:";
        for (const std::string& f : list_) text += "\n  " + f;
        throw platform::ContentError(text);
    }

  private:
    std::string file_;
    std::vector<std::string> list_;
};

bool ReadInt(const json& obj, const char* key, int& out, bool required, const std::string& where,
             Faults& faults) {
    if (!obj.contains(key)) {
        if (required) faults.Add(where, std::string("'") + key + "' is missing");
        return false;
    }
    const json& v = obj.at(key);
    if (!v.is_number_integer()) {
        faults.Add(where, std::string("'") + key + "' must be a whole number");
        return false;
    }
    out = v.get<int>();
    return true;
}

bool ReadFloat(const json& obj, const char* key, float& out, bool required,
               const std::string& where, Faults& faults) {
    if (!obj.contains(key)) {
        if (required) faults.Add(where, std::string("'") + key + "' is missing");
        return false;
    }
    const json& v = obj.at(key);
    if (!v.is_number()) {
        faults.Add(where, std::string("'") + key + "' must be a number");
        return false;
    }
    out = v.get<float>();
    return true;
}

void ReadString(const json& obj, const char* key, std::string& out, bool required,
                const std::string& where, Faults& faults) {
    if (!obj.contains(key)) {
        if (required) faults.Add(where, std::string("'") + key + "' is missing");
        return;
    }
    if (!obj.at(key).is_string()) {
        faults.Add(where, std::string("'") + key + "' must be text");
        return;
    }
    out = obj.at(key).get<std::string>();
}

WavePlan::Wave ReadWave(const json& obj, const std::string& where, const char* defaultType,
                        Faults& faults) {
    WavePlan::Wave w;
    w.type = defaultType;
    if (!obj.is_object()) {
        faults.Add(where, "must be an object");
        return w;
    }
    ReadString(obj, "kind", w.kind, true, where, faults);
    const auto& kinds = WavePlan::Kinds();
    if (!w.kind.empty() && std::find(kinds.begin(), kinds.end(), w.kind) == kinds.end()) {
        faults.Add(where, "no wave class named '" + w.kind + "'");
    }
    ReadString(obj, "waveName", w.waveName, false, where, faults);
    if (w.waveName.empty()) w.waveName = w.kind;
    ReadString(obj, "type", w.type, false, where, faults);
    const bool classic = w.type == "classic";
    ReadInt(obj, "difficultyCapMin", w.difficultyCapMin, classic, where, faults);
    ReadInt(obj, "difficultyCapMax", w.difficultyCapMax, classic, where, faults);
    ReadInt(obj, "chance", w.chance, classic, where, faults);
    if (w.difficultyCapMin > w.difficultyCapMax) {
        faults.Add(where, "'difficultyCapMin' is above 'difficultyCapMax'");
    }
    if (w.chance < 0) faults.Add(where, "'chance' is below 0");
    if (obj.contains("templates")) {
        const json& t = obj.at("templates");
        if (!t.is_array()) {
            faults.Add(where, "'templates' must be a list of names");
        } else {
            for (const json& name : t) {
                if (!name.is_string()) {
                    faults.Add(where, "'templates' must be a list of names");
                    continue;
                }
                w.templates.push_back(name.get<std::string>());
                if (!WaveTemplates::Has(w.templates.back())) {
                    faults.Add(where, "no wave template named '" + w.templates.back() + "'");
                }
            }
        }
    }
    if (!w.templates.empty() && w.kind != "MiniBossWave" && w.kind != "SnakeBoy") {
        faults.Add(where, "only mini-boss and snake waves take templates");
    }
    if (w.kind == "SnakeBoy" && w.templates.size() > 1) {
        faults.Add(where, "a snake wave takes one template");
    }
    if (obj.contains("position")) {
        const json& p = obj.at("position");
        if (!p.is_array() || p.size() != 3 ||
            !std::all_of(p.begin(), p.end(), [](const json& v) { return v.is_number(); })) {
            faults.Add(where, "'position' must be three numbers");
        } else {
            for (int i = 0; i < 3; ++i) w.position[i] = p[static_cast<size_t>(i)].get<float>();
        }
    }
    ReadFloat(obj, "rotation", w.rotation, false, where, faults);
    return w;
}

}  // namespace

const std::vector<std::string>& WavePlan::Scenes() {
    static const std::vector<std::string> scenes = {"Section1", "Section2", "Section3",  "Section4",
                                                    "Section5", "Endless",  "ArcadeMode"};
    return scenes;
}

const std::vector<std::string>& WavePlan::Kinds() {
    static const std::vector<std::string> kinds = {
        "RunnerToTheSide",  "SawParty",         "SheilderWave",    "TickParty",
        "TickCreeperParty", "MixedParty",       "RunnerParty",     "CreeperParty",
        "RunnerCorridor",   "ChargerToTheSide", "ChaserToTheSide", "MiniBossWave",
        "SnakeBoy",         "HeartBossWave",    "EmptyWave",       "EndlessEnd"};
    return kinds;
}

WavePlan WavePlan::Parse(std::string_view text, const std::string& scene) {
    Faults faults(scene);
    json doc;
    try {
        doc = json::parse(text);
    } catch (const json::exception& e) {
        throw platform::ContentError("wave plan " + scene + " does not parse: " + e.what());
    }
    if (!doc.is_object()) throw platform::ContentError("wave plan " + scene + " is not an object");
    WavePlan plan;
    plan.scene = scene;

    if (!doc.contains("difCurve") || !doc.at("difCurve").is_array() || doc.at("difCurve").empty()) {
        faults.Add("difCurve", "must be a list of at least one key");
    } else {
        std::vector<platform::Keyframe> keys;
        int i = 0;
        for (const json& k : doc.at("difCurve")) {
            const std::string where = "difCurve[" + std::to_string(i++) + "]";
            if (!k.is_object()) {
                faults.Add(where, "must be an object");
                continue;
            }
            platform::Keyframe key;
            ReadFloat(k, "time", key.time, true, where, faults);
            ReadFloat(k, "value", key.value, true, where, faults);
            ReadFloat(k, "inTangent", key.inTangent, false, where, faults);
            ReadFloat(k, "outTangent", key.outTangent, false, where, faults);
            keys.push_back(key);
        }
        plan.difCurve = platform::AnimationCurve(std::move(keys));
    }
    ReadInt(doc, "minLength", plan.minLength, true, "minLength", faults);
    ReadInt(doc, "maxLength", plan.maxLength, true, "maxLength", faults);
    ReadInt(doc, "miniBoss", plan.miniBoss, false, "miniBoss", faults);
    if (plan.minLength < 0) faults.Add("minLength", "is below 0");
    if (plan.maxLength < 0) faults.Add("maxLength", "is below 0");
    if (plan.maxLength > 0 && plan.minLength > plan.maxLength - 1) {
        faults.Add("minLength", "is above maxLength - 1 (the upper bound is excluded)");
    }
    if (plan.miniBoss < 0) faults.Add("miniBoss", "is below 0");

    if (!doc.contains("waves") || !doc.at("waves").is_array()) {
        faults.Add("waves", "must be a list");
    } else {
        int i = 0;
        for (const json& w : doc.at("waves")) {
            plan.waves.push_back(
                ReadWave(w, "waves[" + std::to_string(i++) + "]", "classic", faults));
        }
    }
    if (plan.miniBoss != 0 || doc.contains("minibossWave")) {
        if (!doc.contains("minibossWave")) {
            faults.Add("minibossWave", "is missing while 'miniBoss' places one");
        } else {
            plan.minibossWave =
                ReadWave(doc.at("minibossWave"), "minibossWave", "miniboss", faults);
        }
    }
    if (!doc.contains("bossWave")) {
        faults.Add("bossWave", "is missing");
    } else {
        plan.bossWave = ReadWave(doc.at("bossWave"), "bossWave", "boss", faults);
    }
    faults.ThrowIfAny();

    const std::vector<int> gaps = plan.UncoveredDifficulties();
    if (!gaps.empty()) {
        std::ostringstream list;
        for (size_t i = 0; i < gaps.size() && i < 12; ++i) list << (i ? ", " : "") << gaps[i];
        if (gaps.size() > 12) list << ", ...";
        faults.Add("waves", "no classic wave allows difficulty " + list.str() +
                                " (curve plus a curse of 0 to " + std::to_string(kMaxCurse) + ")");
    }
    faults.ThrowIfAny();
    return plan;
}

WavePlan WavePlan::Load(const std::string& dataFolder, const std::string& scene) {
    const std::string path = dataFolder + "/waves/" + scene + ".json";
    std::ifstream in(path);
    if (!in) throw platform::ContentError("cannot read the wave plan " + path);
    std::stringstream text;
    text << in.rdbuf();
    return Parse(text.str(), scene);
}

const WavePlan& WavePlan::Shipped(const std::string& scene) {
    static std::map<std::string, WavePlan> plans;
    auto it = plans.find(scene);
    if (it == plans.end()) {
        it = plans.emplace(scene, Load(platform::Application::assetsPath + "/data", scene)).first;
    }
    return it->second;
}

void WavePlan::CheckShipped() {
    for (const std::string& scene : Scenes()) Shipped(scene);
}

namespace {
/// Wave indices the planner can reach: 0 to the longest run length the draw can give.
int LastIndex(const WavePlan& plan) {
    return std::max(plan.minLength, plan.maxLength - 1);
}
}  // namespace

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
    return hi + kMaxCurse;
}

std::vector<int> WavePlan::UncoveredDifficulties() const {
    std::vector<int> gaps;
    if (maxLength == 0) return gaps;  // the boss alone: nothing is rolled
    std::set<int> reachable;
    for (int i = 0; i <= LastIndex(*this); ++i) {
        const int base = platform::RoundHalfEven(difCurve.Evaluate(static_cast<float>(i)));
        for (int curse = 0; curse <= kMaxCurse; ++curse) reachable.insert(base + curse);
    }
    for (int d : reachable) {
        const bool covered = std::any_of(waves.begin(), waves.end(), [d](const Wave& w) {
            return w.type == "classic" && w.chance > 0 && w.difficultyCapMin <= d &&
                   d <= w.difficultyCapMax;
        });
        if (!covered) gaps.push_back(d);
    }
    return gaps;
}

}  // namespace soul
