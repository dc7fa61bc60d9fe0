/*
 * Turns the arena's JSON file into a struct of checked values. The readers note each fault in a
 * shared collector and carry on, so one run can report several mistakes, and Load throws only at
 * the end. Shipped wraps Load with a cache that lasts as long as the program.
 */
#include "content/scenes/ArenaValues.h"

#include <map>
#include <optional>

#include "platform/core/Application.h"
#include "platform/core/ContentFaults.h"
#include "platform/core/Errors.h"
#include "platform/core/JsonFields.h"

namespace soul {

namespace {

using platform::ContentFaults;
using platform::JsonFields;
using platform::vec4;

// The range test runs only on a value that was read, so an absent colour is not also reported as
// out of range.
void ReadColor(JsonFields& r, const char* key, vec4& out) {
    if (r.Get(key, out)) {
        r.Check(glm::all(glm::greaterThanEqual(out, vec4(0.0f))) &&
                    glm::all(glm::lessThanEqual(out, vec4(1.0f))),
                key, "must be four numbers from 0 to 1 (red, green, blue, alpha)");
    }
}

void ReadAbove0(JsonFields& r, const char* key, float& out) {
    if (r.Get(key, out)) r.Check(out > 0.0f, key, "must be above 0");
}

ArenaValues::Layer ReadLayer(const nlohmann::json& j, const ContentFaults::Place& at,
                             ContentFaults& faults) {
    ArenaValues::Layer layer;
    JsonFields r(j, at, faults, {"kind", "distance", "tile", "spacing", "seed", "color"});
    if (!r.ok()) return layer;
    if (r.Get("kind", layer.kind)) {
        r.Check(layer.kind == "stars" || layer.kind == "grid", "kind",
                "must be 'stars' or 'grid', not '" + layer.kind + "'");
    }
    r.Get("distance", layer.distance);
    // The scene builder divides by the tile size to count tiles, so zero must not get through.
    ReadAbove0(r, "tile", layer.tile);
    if (r.Optional("spacing", layer.spacing)) {
        r.Check(layer.spacing > 0.0f, "spacing", "must be above 0");
    }
    // The scene builder casts the seed to uint32_t, where a negative number would wrap round to a
    // huge one.
    if (r.Optional("seed", layer.seed)) r.Check(layer.seed >= 0, "seed", "must be 0 or more");
    ReadColor(r, "color", layer.color);
    return layer;
}

}  // namespace

ArenaValues ArenaValues::Load(const std::string& path) {
    ContentFaults faults;
    ArenaValues v;
    if (const std::optional<nlohmann::json> doc = JsonFields::ReadFile(path, faults)) {
        JsonFields r(*doc, {path, "", ""}, faults,
                     {"wallMoveSpeed", "camera", "wallColor", "parallax", "notes"});
        ReadAbove0(r, "wallMoveSpeed", v.wallMoveSpeed);
        const nlohmann::json* cam = r.Find("camera");
        if (!cam) r.Check(false, "camera", "missing");
        if (cam) {
            JsonFields c(*cam, r.At("camera"), faults, {"flwSpeed", "zoomSpeed", "camSize"});
            ReadAbove0(c, "flwSpeed", v.flwSpeed);
            ReadAbove0(c, "zoomSpeed", v.zoomSpeed);
            ReadAbove0(c, "camSize", v.camSize);
        }
        ReadColor(r, "wallColor", v.wallColor);
        if (const nlohmann::json* layers = r.List("parallax")) {
            for (size_t i = 0; i < layers->size(); ++i) {
                v.parallax.push_back(ReadLayer((*layers)[i], r.At("parallax").Item(i), faults));
            }
        }
    }
    // Until here the struct may hold defaults in place of faulty values, so nothing may return it
    // earlier.
    faults.ThrowIfAny();
    return v;
}

const ArenaValues& ArenaValues::Shipped() {
    // Keyed by path, so another assets folder gets its own entry. Map entries do not move, which
    // keeps returned references valid, and a Load that throws stores nothing, so the next call
    // reads the file again.
    static std::map<std::string, ArenaValues> loaded;
    const std::string& assets = platform::Application::assetsPath;
    if (assets.empty()) throw platform::ContentError("the assets folder is not set");
    const std::string path = assets + "/data/arena.json";
    auto it = loaded.find(path);
    if (it == loaded.end()) it = loaded.emplace(path, Load(path)).first;
    return it->second;
}

}  // namespace soul
