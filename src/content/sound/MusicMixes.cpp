#include "content/sound/MusicMixes.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/core/Errors.h"

namespace soul {

using nlohmann::json;
using platform::ContentError;

namespace {

// Four numbers, each from `lo` to `hi`; false leaves `out` partly written.
bool ReadFour(const json& j, float lo, float hi, TrackVolumes& out) {
    if (!j.is_array() || j.size() != 4) return false;
    for (size_t i = 0; i < 4; ++i) {
        if (!j[i].is_number()) return false;
        const float v = j[i].get<float>();
        if (!(v >= lo && v <= hi)) return false;
        out[i] = v;
    }
    return true;
}

}  // namespace

MusicMixes& MusicMixes::shared() {
    static MusicMixes mixes;
    return mixes;
}

const std::vector<std::string>& MusicMixes::SceneNames() {
    static const std::vector<std::string> names{"Section1", "Section2", "Section3",  "Section4",
                                                "Section5", "Endless",  "ArcadeMode"};
    return names;
}

void MusicMixes::Load(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw ContentError("cannot read the music mixes " + path);
    json table;
    try {
        table = json::parse(in);
    } catch (const json::parse_error& e) {
        throw ContentError("music mixes " + path + " do not parse: " + e.what());
    }
    std::string problems;
    auto problem = [&](const std::string& p) { problems += "\n  " + p; };
    TrackVolumes fade = startFade_;
    if (!table.is_object() || !table.contains("fade") ||
        !ReadFour(table["fade"], 0.0f, 100.0f, fade)) {
        problem("fade: expected four rates (bass, melody, metal, choir), 0 to 100");
    }
    std::unordered_map<std::string, MusicMix> mixes;
    const json scenes = table.is_object() ? table.value("scenes", json::object()) : json::object();
    for (const auto& [scene, entry] : scenes.items()) {
        MusicMix mix;
        for (const char* key : {"mQ", "mI"}) {
            TrackVolumes& out = std::string(key) == "mQ" ? mix.mQ : mix.mI;
            if (!entry.is_object() || !entry.contains(key) ||
                !ReadFour(entry[key], 0.0f, 1.0f, out)) {
                problem(scene + "." + key +
                        ": expected four volumes (bass, melody, metal, choir), 0 to 1");
            }
        }
        mixes[scene] = mix;
    }
    for (const std::string& scene : SceneNames()) {
        if (!mixes.count(scene)) problem("no mixes for scene " + scene);
    }
    if (!problems.empty()) throw ContentError("music mixes " + path + ":" + problems);
    mixes_ = std::move(mixes);
    startFade_ = fade;
}

const MusicMix& MusicMixes::Get(const std::string& scene) const {
    const auto it = mixes_.find(scene);
    if (it == mixes_.end()) throw ContentError("no music mixes for scene '" + scene + "'");
    return it->second;
}

}  // namespace soul
