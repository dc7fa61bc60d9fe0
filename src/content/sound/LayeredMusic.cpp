#include "content/sound/LayeredMusic.h"

#include <cmath>
#include <map>
#include <set>

#include "platform/audio/AudioClipLibrary.h"
#include "platform/audio/SoundSynth.h"
#include "platform/core/Errors.h"

namespace soul {

using namespace platform;
using nlohmann::json;

namespace {

struct Shape {
    float drive = 0.0f;  // 0: clean
    float level = 1.0f;
};

std::string ClipOf(const std::string& layer) {
    return layer.substr(0, layer.find('/'));
}

Shape ReadShape(const json& j, const std::string& at) {
    if (!j.is_object()) throw ContentError(at + ": expected an object");
    for (const auto& [key, value] : j.items()) {
        if (key != "drive" && key != "level") throw ContentError(at + ": unknown field " + key);
        if (!value.is_number() || value.get<float>() < 0.0f) {
            throw ContentError(at + ": " + key + " must be a number, at least 0");
        }
    }
    return {j.value("drive", 0.0f), j.value("level", 1.0f)};
}

// tanh scaled so full scale stays full scale: loud parts flatten, quiet ones are lifted.
void Saturate(std::vector<float>& data, float drive) {
    const float norm = 1.0f / std::tanh(drive);
    for (float& s : data) s = std::tanh(drive * s) * norm;
}

const json& Stems(const json& block, const std::string& what) {
    if (!block.is_object()) throw ContentError(what + ": expected an object");
    const auto it = block.find("stems");
    if (it == block.end() || !it->is_array() || it->empty()) {
        throw ContentError(what + ": needs at least one stem");
    }
    return *it;
}

std::string LayerName(const json& stem, const std::string& what, size_t index) {
    if (!stem.is_object() || !stem.contains("name") || !stem["name"].is_string() ||
        stem["name"].get<std::string>().empty()) {
        throw ContentError(what + ": stem " + std::to_string(index + 1) + " needs a name");
    }
    return stem["name"].get<std::string>();
}

std::map<std::string, Shape> Shapes(const json& block, const std::string& what) {
    std::set<std::string> layers;
    const json& stems = Stems(block, what);
    for (size_t i = 0; i < stems.size(); ++i) layers.insert(LayerName(stems[i], what, i));
    std::map<std::string, Shape> shapes;
    const json shape = block.value("shape", json::object());
    if (!shape.is_object()) throw ContentError(what + ": shape: expected an object");
    for (const auto& [layer, spec] : shape.items()) {
        if (!layers.count(layer))
            throw ContentError(what + ": shape names no layer '" + layer + "'");
        shapes[layer] = ReadShape(spec, what + ": shape '" + layer + "'");
    }
    return shapes;
}

}  // namespace

std::vector<json> LayeredMusic::LayerTables(const json& block, const std::string& what) {
    const json& stems = Stems(block, what);
    Shapes(block, what);  // checked now, before anything is rendered
    json timing = block;
    timing.erase("stems");
    timing.erase("shape");
    std::set<std::string> seen;
    std::vector<json> tables;
    for (size_t i = 0; i < stems.size(); ++i) {
        const std::string name = LayerName(stems[i], what, i);
        if (!seen.insert(name).second)
            throw ContentError(what + ": layer " + name + " defined twice");
        json music = timing;
        music["stems"] = json::array({stems[i]});
        tables.push_back(json{{"music", std::move(music)}});
    }
    return tables;
}

int LayeredMusic::Mix(const json& block, const std::string& what,
                      const std::vector<ClipRenderer::Clips>& layers, AudioClipLibrary& library) {
    const std::map<std::string, Shape> shapes = Shapes(block, what);
    std::vector<std::string> order;
    std::map<std::string, std::vector<float>> sums;
    int rate = SoundSynth::kSampleRate;
    for (const ClipRenderer::Clips& clips : layers) {
        for (const auto& clip : clips) {
            std::vector<float> data = clip->data();
            if (const auto sh = shapes.find(clip->name()); sh != shapes.end()) {
                if (sh->second.drive > 0.0f) {
                    Saturate(data, sh->second.drive);
                    // Driving a lopsided wave leaves it off centre.
                    SoundSynth::CentreLoop(data);
                }
                for (float& x : data) x *= sh->second.level;
            }
            const std::string name = ClipOf(clip->name());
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
        SoundSynth::FitPeak(data, kCeiling);
        library.Add(AudioClip(name, std::move(data), 1, rate));
    }
    return static_cast<int>(order.size());
}

int LayeredMusic::Render(const json& block, const std::string& what, AudioClipLibrary& library) {
    const std::vector<json> tables = LayerTables(block, what);
    const std::vector<std::string> labels(tables.size(), what);
    return Mix(block, what, ClipRenderer::RenderAll(tables, labels), library);
}

}  // namespace soul
