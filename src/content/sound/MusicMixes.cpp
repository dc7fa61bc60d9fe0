/*
 * Reads the per-scene music volumes and the starting fade rates from JSON and hands them out by
 * scene name. A load fills local copies first and replaces the stored table only when that pass
 * added no fault, so a bad file cannot leave a half-updated table. Scene code goes through the one
 * shared instance, which must be loaded before Get is called, as Get throws for a scene it does
 * not hold.
 */
#include "content/sound/MusicMixes.h"

#include <algorithm>
#include <optional>

#include "platform/core/Errors.h"
#include "platform/core/JsonFields.h"

namespace soul {

using nlohmann::json;
using platform::ContentError;
using platform::ContentFaults;
using platform::JsonFields;

namespace {

// Four numbers, each from 0 to `hi`.
void ReadFour(JsonFields& r, const char* key, float hi, const std::string& what,
              TrackVolumes& out) {
    // Read into a copy, so `out` keeps its earlier values when the key is unreadable or a number
    // is out of range.
    TrackVolumes read = out;
    if (!r.Get(key, read)) return;
    const bool inRange =
        std::all_of(read.begin(), read.end(), [&](float v) { return v >= 0.0f && v <= hi; });
    r.Check(inRange, key, "must be four " + what + " (bass, melody, metal, choir)");
    if (inRange) out = read;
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
    ContentFaults faults;
    Load(path, faults);
    faults.ThrowIfAny();
}

void MusicMixes::Load(const std::string& path, ContentFaults& faults) {
    // The collector may already hold faults from other tables; the count lets this load judge its
    // own faults alone.
    const size_t before = faults.lines().size();
    const std::optional<json> table = JsonFields::ReadFile(path, faults);
    if (!table) return;
    JsonFields top(*table, {path, "", ""}, faults, {"fade", "scenes", "notes"});
    // Starts from the current rates, which therefore stay in force if "fade" cannot be used.
    TrackVolumes fade = startFade_;
    ReadFour(top, "fade", 100.0f, "rates from 0 to 100", fade);
    std::unordered_map<std::string, MusicMix> mixes;
    const json* scenes = top.Find("scenes");
    if (!scenes) top.Check(false, "scenes", "missing");
    if (scenes && !scenes->is_object()) top.Check(false, "scenes", "must be an object");
    if (scenes && scenes->is_object()) {
        for (const auto& [scene, entry] : scenes->items()) {
            JsonFields r(entry, top.place().Entry("scene '" + scene + "'"), faults, {"mQ", "mI"});
            MusicMix mix;
            ReadFour(r, "mQ", 1.0f, "volumes from 0 to 1", mix.mQ);
            ReadFour(r, "mI", 1.0f, "volumes from 0 to 1", mix.mI);
            mixes[scene] = mix;
        }
        // Names outside this list are accepted in the file, but each listed scene must be present.
        for (const std::string& scene : SceneNames()) {
            if (!mixes.count(scene)) faults.Add(top.At("scenes"), "no mixes for scene " + scene);
        }
    }
    if (faults.lines().size() != before) return;
    mixes_ = std::move(mixes);
    startFade_ = fade;
}

// The reference points into the table, so it must not be kept across a later successful Load,
// which replaces the map.
const MusicMix& MusicMixes::Get(const std::string& scene) const {
    const auto it = mixes_.find(scene);
    if (it == mixes_.end()) throw ContentError("no music mixes for scene '" + scene + "'");
    return it->second;
}

}  // namespace soul
