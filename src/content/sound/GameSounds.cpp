#include "content/sound/GameSounds.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

#include "content/sound/ClipRenderer.h"
#include "content/sound/LayeredMusic.h"
#include "content/sound/MusicMixes.h"
#include "platform/audio/AudioClipLibrary.h"
#include "platform/core/Application.h"
#include "platform/core/Errors.h"
#include "presentation/AudioManager.h"

namespace soul {

using namespace platform;
using nlohmann::json;

namespace {

std::vector<Sound>& LoadedList() {
    static std::vector<Sound> list;
    return list;
}

// Where the list and the mixes now in use came from.
struct LastLoad {
    std::string dir;
    const AudioClipLibrary* library = nullptr;
};
LastLoad& Last() {
    static LastLoad last;
    return last;
}

json ReadTable(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw ContentError("cannot read the sound table " + path);
    try {
        return json::parse(in);
    } catch (const json::parse_error& e) {
        throw ContentError("sound table " + path + " does not parse: " + e.what());
    }
}

// Collects clips from several tables, so that two tables cannot quietly replace each
// other's clip of the same name.
struct ClipSet {
    AudioClipLibrary& target;
    std::set<std::string> names;
    std::vector<std::string> problems;

    void Take(const ClipRenderer::Clips& rendered) {
        for (const auto& clip : rendered) {
            if (!names.insert(clip->name()).second) {
                problems.push_back("clip " + clip->name() + " is made by two tables");
            }
            target.Add(clip);
        }
    }
};

Sound ReadEntry(const json& j, size_t index, const AudioClipLibrary& clips,
                std::vector<std::string>& problems) {
    const std::string at = "sound " + std::to_string(index + 1);
    Sound s;
    if (!j.is_object()) {
        problems.push_back(at + ": expected an object");
        return s;
    }
    for (const auto& [key, value] : j.items()) {
        static const std::set<std::string> known{
            "name", "clip", "volume", "volumeVariance", "pitch", "pitchVariance", "loop"};
        if (!known.count(key)) problems.push_back(at + ": unknown field " + key);
    }
    try {
        s.name = j.at("name").get<std::string>();
        const std::string clip = j.at("clip").get<std::string>();
        s.volume = j.value("volume", s.volume);
        s.volumeVariance = j.value("volumeVariance", s.volumeVariance);
        s.pitch = j.value("pitch", s.pitch);
        s.pitchVariance = j.value("pitchVariance", s.pitchVariance);
        s.loop = j.value("loop", s.loop);
        s.clip = clips.Find(clip);
        if (!s.clip) problems.push_back("sound " + s.name + ": no clip named " + clip);
    } catch (const json::exception& e) {
        problems.push_back(at + ": " + e.what());
    }
    if (s.name.empty()) problems.push_back(at + ": needs a name");
    if (!(s.volume >= 0.0f && s.volume <= 1.0f))
        problems.push_back("sound " + s.name + ": volume must be 0 to 1");
    if (!(s.pitch > 0.0f)) problems.push_back("sound " + s.name + ": pitch must be above 0");
    if (!(s.volumeVariance >= 0.0f && s.pitchVariance >= 0.0f && s.pitchVariance < 2.0f)) {
        problems.push_back("sound " + s.name + ": variances must be 0 or more (pitch below 2)");
    }
    return s;
}

// Every clip of the tables, rendered in one go across the worker threads.
void RenderSoundTables(const std::string& dir, ClipSet& out, json& soundsTable) {
    soundsTable = ReadTable(dir + "/sounds.json");
    if (!soundsTable.is_object()) throw ContentError(dir + "/sounds.json: expected an object");
    const json music = ReadTable(dir + "/music.json");

    struct Block {
        json spec;
        std::string what;
        size_t first = 0;
        size_t count = 0;
    };
    std::vector<Block> blocks;
    for (const char* name : {"arena", "menu"}) {
        if (!music.is_object() || !music.contains(name)) {
            out.problems.push_back(std::string("music.json has no ") + name + " block");
            continue;
        }
        blocks.push_back({music[name], std::string("music.json ") + name});
    }
    const json loops = soundsTable.value("loops", json::array());
    if (!loops.is_array()) throw ContentError(dir + "/sounds.json: loops must be an array");
    for (size_t i = 0; i < loops.size(); ++i) {
        blocks.push_back({loops[i], "sounds.json loops[" + std::to_string(i) + "]"});
    }
    // The long music layers go first, so no thread is left with one at the end.
    std::vector<json> tables;
    std::vector<std::string> labels;
    for (Block& b : blocks) {
        std::vector<json> layers = LayeredMusic::LayerTables(b.spec, b.what);
        b.first = tables.size();
        b.count = layers.size();
        for (json& t : layers) {
            tables.push_back(std::move(t));
            labels.push_back(b.what);
        }
    }

    const size_t firstEffect = tables.size();
    const json effects = soundsTable.value("effects", json::array());
    if (!effects.is_array()) throw ContentError(dir + "/sounds.json: effects must be an array");
    for (const json& e : effects) {
        tables.push_back(json{{"effects", json::array({e})}});
        labels.push_back("sounds.json effects");
    }

    const std::vector<ClipRenderer::Clips> rendered = ClipRenderer::RenderAll(tables, labels);
    for (size_t i = firstEffect; i < rendered.size(); ++i) out.Take(rendered[i]);
    for (const Block& b : blocks) {
        const std::vector<ClipRenderer::Clips> layers(
            rendered.begin() + static_cast<long>(b.first),
            rendered.begin() + static_cast<long>(b.first + b.count));
        AudioClipLibrary mixed;
        LayeredMusic::Mix(b.spec, b.what, layers, mixed);
        out.Take(mixed.clips());
    }
}

void CheckStems(const AudioClipLibrary& clips, std::vector<std::string>& problems) {
    std::shared_ptr<const AudioClip> first;
    for (const char* name : GameSounds::kStemClips) {
        const auto clip = clips.Find(name);
        if (!clip) {
            problems.push_back(std::string("no music stem ") + name);
        } else if (first && clip->samples() != first->samples()) {
            problems.push_back(std::string("music stem ") + name + " is not as long as " +
                               first->name());
        } else if (!first) {
            first = clip;
        }
    }
}

}  // namespace

void GameSounds::Load(const std::string& dataDir, AudioClipLibrary& library) {
    ClipSet rendered{library, {}, {}};
    json soundsTable;
    RenderSoundTables(dataDir, rendered, soundsTable);
    std::vector<std::string>& problems = rendered.problems;

    std::vector<Sound> list;
    const json entries = soundsTable.value("sounds", json::array());
    if (!entries.is_array()) problems.push_back("sounds.json: sounds must be an array");
    for (size_t i = 0; entries.is_array() && i < entries.size(); ++i) {
        list.push_back(ReadEntry(entries[i], i, library, problems));
    }
    for (const std::string& name : AudioManager::SoundNamesInUse()) {
        bool listed = false;
        for (const Sound& s : list) listed = listed || s.name == name;
        if (!listed) problems.push_back("the sound list has no " + name);
    }
    for (const std::string& name : HolderClipNames()) {
        if (!library.Find(name))
            problems.push_back("no clip named " + name + " for a sound holder");
    }
    CheckStems(library, problems);
    try {
        MusicMixes::shared().Load(dataDir + "/mixes.json");
    } catch (const ContentError& e) {
        problems.push_back(e.what());
    }
    if (!problems.empty()) {
        std::string text = "sound content in " + dataDir + ":";
        for (const std::string& p : problems) text += "\n  " + p;
        throw ContentError(text);
    }
    LoadedList() = std::move(list);
    Last() = {dataDir, &library};
}

void GameSounds::LoadShipped() {
    const std::string dir = ShippedDataFolder();
    AudioClipLibrary& library = AudioClipLibrary::shared();
    // Rendering takes a while: skip it while the shipped clips are still in place.
    bool inPlace = Last().dir == dir && Last().library == &library;
    for (const Sound& s : LoadedList()) inPlace = inPlace && library.Find(s.clip->name()) == s.clip;
    for (const char* stem : kStemClips) inPlace = inPlace && library.Find(stem);
    for (const std::string& clip : HolderClipNames()) inPlace = inPlace && library.Find(clip);
    if (!inPlace) Load(dir, library);
}

const std::vector<Sound>& GameSounds::soundList() {
    return LoadedList();
}

const std::vector<std::string>& GameSounds::HolderClipNames() {
    static const std::vector<std::string> names{"scream", "bigBlast"};
    return names;
}

std::string GameSounds::ShippedDataFolder() {
    const std::string assets =
        Application::assetsPath.empty() ? std::string(SOUL_SOURCE_ASSETS) : Application::assetsPath;
    return assets + "/data";
}

}  // namespace soul
