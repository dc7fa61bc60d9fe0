/*
 * Turns one music block into finished clips in two stages. LayerTables checks the block and splits
 * it into one sound table per stem, ClipRenderer renders those tables, and Mix shapes each
 * rendered layer and adds it to the clip named before its slash. The stages share no state: Mix
 * reads the shapes from the block again and pairs them with clips by full layer name, so it needs
 * the same block that LayerTables was given. Faults are gathered and thrown before rendering
 * starts and again before mixing starts.
 */
#include "content/sound/LayeredMusic.h"

#include <cmath>
#include <map>
#include <set>

#include "platform/audio/AudioClipLibrary.h"
#include "platform/audio/SoundSynth.h"
#include "platform/core/ContentFaults.h"
#include "platform/core/Errors.h"
#include "platform/core/JsonFields.h"

namespace soul {

using namespace platform;
using nlohmann::json;

namespace {

// The defaults leave a layer as it was rendered, so a spec may give either field alone.
struct Shape {
    float drive = 0.0f;  // 0: clean
    float level = 1.0f;
};

// "musicMetal/kick" gives "musicMetal". A name without a slash comes back whole, because find
// returns npos and substr then takes the full string, so a plain stem is a clip of one layer.
std::string ClipOf(const std::string& layer) {
    return layer.substr(0, layer.find('/'));
}

Shape ReadShape(const json& j, const ContentFaults::Place& at, ContentFaults& faults) {
    Shape shape;
    JsonFields r(j, at, faults, {"drive", "level"});
    if (r.Optional("drive", shape.drive))
        r.Check(shape.drive >= 0.0f, "drive", "must be 0 or more");
    if (r.Optional("level", shape.level))
        r.Check(shape.level >= 0.0f, "level", "must be 0 or more");
    return shape;
}

// tanh scaled so full scale stays full scale: loud parts flatten, quiet ones are lifted.
void Saturate(std::vector<float>& data, float drive) {
    // The drive must be above 0, since tanh(0) is 0 and the division would have no finite result.
    // With drive 3, a sample of 0.5 becomes tanh(1.5) / tanh(3), about 0.91, while 1.0 stays 1.0.
    const float norm = 1.0f / std::tanh(drive);
    for (float& s : data) s = std::tanh(drive * s) * norm;
}

// Returns a pointer into `block`, so the block must outlive it. Null means that a fault has been
// added.
const json* Stems(const json& block, const ContentFaults::Place& at, ContentFaults& faults) {
    if (!block.is_object()) {
        faults.Add(at, "must be an object");
        return nullptr;
    }
    const auto it = block.find("stems");
    if (it == block.end() || !it->is_array() || it->empty()) {
        faults.Add(at.Field("stems"), "needs at least one stem");
        return nullptr;
    }
    return &*it;
}

// A stem that is no object, or has no string name, gives an empty name; LayerTables reports that
// as missing.
std::string LayerName(const json& stem) {
    const auto it = stem.is_object() ? stem.find("name") : stem.end();
    return stem.is_object() && it != stem.end() && it->is_string() ? it->get<std::string>() : "";
}

// Returns what it could read even after adding faults, so callers must check `faults` before they
// use the map. A block without "shape" gives an empty map, and its layers are then mixed as
// rendered.
std::map<std::string, Shape> Shapes(const json& block, const ContentFaults::Place& at,
                                    ContentFaults& faults) {
    std::map<std::string, Shape> shapes;
    const json* stems = Stems(block, at, faults);
    if (!stems) return shapes;
    std::set<std::string> layers;
    // Collected first so that a shape key with a misspelt layer is reported instead of being
    // silently ignored.
    for (const json& stem : *stems) layers.insert(LayerName(stem));
    const auto shape = block.find("shape");
    if (shape == block.end()) return shapes;
    if (!shape->is_object()) {
        faults.Add(at.Field("shape"), "must be an object");
        return shapes;
    }
    for (const auto& [layer, spec] : shape->items()) {
        const ContentFaults::Place here = at.Field("shape").Field(layer);
        if (!layers.count(layer)) faults.Add(here, "names no layer");
        shapes[layer] = ReadShape(spec, here, faults);
    }
    return shapes;
}

}  // namespace

std::vector<json> LayeredMusic::LayerTables(const json& block, const std::string& what) {
    ContentFaults faults;
    const ContentFaults::Place at{what, "", ""};
    Shapes(block, at, faults);  // checked now, before anything is rendered
    ContentFaults reported;     // by Shapes already
    // The second lookup goes to its own collector; with `faults` a bad "stems" would be listed
    // twice.
    const json* stems = Stems(block, at, reported);
    std::vector<json> tables;
    if (stems) {
        // What remains after the two erases, such as tempo and bars, is copied into each table.
        // This shared timing is what gives the layers equal lengths for Mix to add.
        json timing = block;
        timing.erase("stems");
        timing.erase("shape");
        std::set<std::string> seen;
        for (size_t i = 0; i < stems->size(); ++i) {
            const std::string name = LayerName((*stems)[i]);
            // The index goes along with the name so that an unnamed stem can still be located.
            const ContentFaults::Place stem = at.Entry("stem", name, i);
            if (name.empty()) faults.Add(stem.Field("name"), "missing");
            if (!name.empty() && !seen.insert(name).second) faults.Add(stem, "is defined twice");
            json music = timing;
            music["stems"] = json::array({(*stems)[i]});
            tables.push_back(json{{"music", std::move(music)}});
        }
    }
    // Thrown after the loop, so one error lists the faults of the whole block.
    faults.ThrowIfAny();
    return tables;
}

int LayeredMusic::Mix(const json& block, const std::string& what,
                      const std::vector<ClipRenderer::Clips>& layers, AudioClipLibrary& library) {
    ContentFaults faults;
    const std::map<std::string, Shape> shapes = Shapes(block, {what, "", ""}, faults);
    faults.ThrowIfAny();
    // The map sorts by name, so this list keeps the order in which clips first appear, and they
    // are added to the library in that order.
    std::vector<std::string> order;
    std::map<std::string, std::vector<float>> sums;
    int rate = SoundSynth::kSampleRate;
    for (const ClipRenderer::Clips& clips : layers) {
        for (const auto& clip : clips) {
            // A copy, because shaping changes the samples and the rendered clip is left as it is.
            std::vector<float> data = clip->data();
            if (const auto sh = shapes.find(clip->name()); sh != shapes.end()) {
                // Drive 0 has to skip Saturate, which divides by tanh(drive).
                if (sh->second.drive > 0.0f) {
                    Saturate(data, sh->second.drive);
                    // Driving a lopsided wave leaves it off centre.
                    SoundSynth::CentreLoop(data);
                }
                // The level comes after the drive, so it changes loudness without changing the
                // amount of distortion: the 0.91 from drive 3 becomes about 0.36 at level 0.4.
                for (float& x : data) x *= sh->second.level;
            }
            const std::string name = ClipOf(clip->name());
            // try_emplace leaves an existing sum alone. The first layer of a clip is moved in as
            // the sum and later ones are added to it.
            auto [it, fresh] = sums.try_emplace(name);
            if (fresh) {
                order.push_back(name);
                it->second = std::move(data);
            } else {
                // One tempo and bar count made them all, so every layer has the same length.
                for (size_t i = 0; i < data.size(); ++i) it->second[i] += data[i];
            }
            rate = clip->frequency();
        }
    }
    for (const std::string& name : order) {
        std::vector<float>& data = sums[name];
        // Fitted once on the sum, not per layer, so the balance set by the levels survives.
        SoundSynth::FitPeak(data, kCeiling);
        library.Add(AudioClip(name, std::move(data), 1, rate));
    }
    return static_cast<int>(order.size());
}

int LayeredMusic::Render(const json& block, const std::string& what, AudioClipLibrary& library) {
    const std::vector<json> tables = LayerTables(block, what);
    // Each table carries the block's own label, so a rendering fault is reported under `what`.
    const std::vector<std::string> labels(tables.size(), what);
    return Mix(block, what, ClipRenderer::RenderAll(tables, labels), library);
}

}  // namespace soul
