#include "content/sound/GameSounds.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <set>

#include "content/bosses/EngineTemplate.h"
#include "content/enemies/ArmouredTemplates.h"
#include "content/enemies/RosterParts.h"
#include "content/sound/ClipRenderer.h"
#include "content/sound/LayeredMusic.h"
#include "content/sound/MusicMixes.h"
#include "content/waves/HazardContent.h"
#include "platform/audio/AudioClipLibrary.h"
#include "platform/audio/ClipCache.h"
#include "platform/core/Application.h"
#include "platform/core/ContentFaults.h"
#include "platform/core/Errors.h"
#include "platform/core/JsonFields.h"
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
    // Compared with the address of the library in use, and never followed.
    const AudioClipLibrary* library = nullptr;
};
LastLoad& Last() {
    static LastLoad last;
    return last;
}

// Collects clips from several tables, so that two tables cannot quietly replace each
// other's clip of the same name.
struct ClipSet {
    AudioClipLibrary& target;
    ContentFaults& faults;
    ContentFaults::Place at;  // the sound tables as a whole
    std::set<std::string> names;

    // A clip whose name is taken is reported and still added; the fault makes Load throw once
    // everything has been checked.
    void Take(const ClipRenderer::Clips& rendered) {
        for (const auto& clip : rendered) {
            if (!names.insert(clip->name()).second) {
                faults.Add(at, "clip " + clip->name() + " is made by two tables");
            }
            target.Add(clip);
        }
    }
};

Sound ReadEntry(const json& j, const ContentFaults::Place& at, const AudioClipLibrary& clips,
                bool clipsMade, ContentFaults& faults) {
    Sound s;
    JsonFields r(j, at, faults,
                 {"name", "clip", "volume", "volumeVariance", "pitch", "pitchVariance", "loop"});
    // An entry that cannot be read comes back with default values. Its name is then empty, which
    // keeps it out of the caller's check for duplicates.
    if (!r.ok()) return s;
    r.Get("name", s.name);
    r.Check(!s.name.empty() || !r.Has("name"), "name", "must not be empty");
    std::string clip;
    if (r.Get("clip", clip)) {
        s.clip = clips.Find(clip);
        // When the tables failed, a missing clip is only a result of that, so it is not reported a
        // second time.
        r.Check(s.clip || !clipsMade, "clip", "no clip named " + clip);
    }
    r.Optional("volume", s.volume);
    r.Optional("volumeVariance", s.volumeVariance);
    r.Optional("pitch", s.pitch);
    r.Optional("pitchVariance", s.pitchVariance);
    r.Optional("loop", s.loop);
    r.Check(s.volume >= 0.0f && s.volume <= 1.0f, "volume", "must be 0 to 1");
    r.Check(s.pitch > 0.0f, "pitch", "must be above 0");
    // A spread of 2 or more could draw a volume or pitch of 0 or below.
    r.Check(s.volumeVariance >= 0.0f && s.volumeVariance < 2.0f, "volumeVariance",
            "must be 0 or more and below 2");
    r.Check(s.pitchVariance >= 0.0f && s.pitchVariance < 2.0f, "pitchVariance",
            "must be 0 or more and below 2");
    return s;
}

// Every clip of the tables, rendered in one go across the worker threads; false when a
// table is faulty (its faults are in `out.faults`).
bool RenderSoundTables(const std::string& dir, const json& soundsTable, ClipSet& out) {
    ContentFaults& faults = out.faults;
    const std::string soundsPath = dir + "/sounds.json";
    const std::string musicPath = dir + "/music.json";
    const std::optional<json> music = JsonFields::ReadFile(musicPath, faults);

    // A piece of music or a loop: its spec, and the range its layers take up in `tables`. With
    // blocks of 3 and 2 layers the ranges start at 0 and 3, and the effects follow from 5.
    struct Block {
        json spec;
        std::string what;
        size_t first = 0;
        size_t count = 0;
    };
    std::vector<Block> blocks;
    bool good = true;
    if (music) {
        JsonFields top(*music, {musicPath, "", ""}, faults, {"arena", "menu", "notes"});
        good = top.ok();
        for (const char* name : {"arena", "menu"}) {
            if (const json* block = top.Find(name)) {
                blocks.push_back({*block, musicPath + ": " + name});
            } else {
                top.Check(false, name, "missing");
                good = false;
            }
        }
    }
    const ContentFaults::Place soundsAt{soundsPath, "", ""};
    // A table without loops is fine, and so is one without effects; a value that is there but is
    // not a list is a fault.
    if (const auto loops = soundsTable.find("loops"); loops != soundsTable.end()) {
        if (loops->is_array()) {
            for (size_t i = 0; i < loops->size(); ++i) {
                blocks.push_back({(*loops)[i], soundsAt.Entry("loop", "", i).str()});
            }
        } else {
            faults.Add(soundsAt.Field("loops"), "must be a list");
            good = false;
        }
    }
    // Each music layer and each effect is a table of its own, rendered (or read) on its own.
    std::vector<json> tables;
    std::vector<std::string> labels;
    for (Block& b : blocks) {
        std::vector<json> layers;
        try {
            // If this throws, `layers` stays empty and the block's count is 0, so the mixing loop
            // further down passes over it while the other blocks go on.
            layers = LayeredMusic::LayerTables(b.spec, b.what);
        } catch (const ContentError& e) {
            faults.AddReport(e.what());
            good = false;
        }
        b.first = tables.size();
        b.count = layers.size();
        for (json& t : layers) {
            tables.push_back(std::move(t));
            labels.push_back(b.what);
        }
    }

    const size_t firstEffect = tables.size();
    if (const auto effects = soundsTable.find("effects"); effects != soundsTable.end()) {
        if (effects->is_array()) {
            for (const json& e : *effects) {
                // Each effect is wrapped as a whole table with one entry, so that ClipRenderer can
                // fetch it and report on it separately.
                tables.push_back(json{{"effects", json::array({e})}});
                labels.push_back(soundsPath);
            }
        } else {
            faults.Add(soundsAt.Field("effects"), "must be a list");
            good = false;
        }
    }

    std::vector<ClipRenderer::Clips> rendered;
    try {
        // The tables before firstEffect are layers. They are left out here, because they are
        // needed only if their block's mix has to be made.
        const std::vector<json> effectTables(tables.begin() + static_cast<long>(firstEffect),
                                             tables.end());
        const std::vector<std::string> effectLabels(labels.begin() + static_cast<long>(firstEffect),
                                                    labels.end());
        // One faulty effect leaves `rendered` empty, since RenderAll throws instead of returning.
        // The mixes are still tried, so their faults reach the same report.
        rendered = ClipRenderer::RenderAll(effectTables, effectLabels);
    } catch (const ContentError& e) {
        faults.AddReport(e.what());
        good = false;
    }
    for (const ClipRenderer::Clips& clips : rendered) out.Take(clips);
    // A block's mix is kept whole, so a warm start reads one file and mixes nothing; its layers
    // are rendered (or read) only when the mix is not there.
    for (const Block& b : blocks) {
        if (b.count == 0) continue;
        const std::vector<json> layerTables(tables.begin() + static_cast<long>(b.first),
                                            tables.begin() + static_cast<long>(b.first + b.count));
        const std::vector<std::string> layerLabels(layerTables.size(), b.what);
        // The lambda refers to this pass's locals, which is fine because it is used within the
        // same pass.
        auto mix = [&] {
            AudioClipLibrary mixed;
            LayeredMusic::Mix(b.spec, b.what, ClipRenderer::RenderAll(layerTables, layerLabels),
                              mixed);
            return mixed.clips();
        };
        try {
            // The key holds the spec and the layer tables, so a change to either gives a different
            // key.
            out.Take(ClipCache::Fetch(json{{"mix", b.spec}, {"layers", layerTables}}, mix));
        } catch (const ContentError& e) {
            faults.AddReport(e.what());
            good = false;
        }
    }
    return good;
}

// The first stem found sets the length that the others must match. With lengths of 1000, 1000 and
// 900 the third is reported, and a missing stem does not stop the rest from being checked.
void CheckStems(const AudioClipLibrary& clips, const ContentFaults::Place& at,
                ContentFaults& faults) {
    std::shared_ptr<const AudioClip> first;
    for (const char* name : GameSounds::kStemClips) {
        const auto clip = clips.Find(name);
        if (!clip) {
            faults.Add(at, std::string("no music stem ") + name);
        } else if (first && clip->samples() != first->samples()) {
            faults.Add(at,
                       std::string("music stem ") + name + " is not as long as " + first->name());
        } else if (!first) {
            first = clip;
        }
    }
}

}  // namespace

void GameSounds::Load(const std::string& dataDir, AudioClipLibrary& library) {
    ContentFaults faults;
    const std::string soundsPath = dataDir + "/sounds.json";
    const std::optional<json> soundsTable = JsonFields::ReadFile(soundsPath, faults);
    std::vector<Sound> list;
    if (soundsTable) {
        JsonFields top(*soundsTable, {soundsPath, "", ""}, faults,
                       {"sounds", "effects", "loops", "notes"});
        ClipSet rendered{library, faults, {dataDir, "", ""}, {}};
        // When the table's top level is faulty nothing is rendered. The list is still read for its
        // own faults, and `made` keeps back those that would only follow from the missing clips.
        const bool made = top.ok() && RenderSoundTables(dataDir, *soundsTable, rendered);
        if (const json* entries = top.List("sounds")) {
            std::set<std::string> names;
            for (size_t i = 0; i < entries->size(); ++i) {
                const json& e = (*entries)[i];
                // The name serves to label faults, so its type is tested first: reading a value
                // that is not a string as one would throw. Otherwise the entry is known by its
                // index.
                const bool named = e.is_object() && e.contains("name") && e["name"].is_string();
                const ContentFaults::Place at =
                    top.place().Entry("sound", named ? e["name"].get<std::string>() : "", i);
                list.push_back(ReadEntry(e, at, library, made, faults));
                if (!list.back().name.empty() && !names.insert(list.back().name).second) {
                    faults.Add(at, "is listed twice");
                }
            }
            // The check also runs the other way: every name the AudioManager says is in use must
            // be in the list.
            for (const std::string& name : AudioManager::SoundNamesInUse()) {
                if (!names.count(name)) faults.Add(top.At("sounds"), "no sound " + name);
            }
        }
        if (made) {
            for (const std::string& name : HolderClipNames()) {
                if (!library.Find(name)) {
                    faults.Add(top.At("effects"), "no clip named " + name + " for a sound holder");
                }
            }
            CheckStems(library, {dataDir + "/music.json", "arena", ""}, faults);
        }
    }
    MusicMixes::shared().Load(dataDir + "/mixes.json", faults);
    // Nothing below runs if there were faults, so the earlier list and its source stay as they
    // were.
    faults.ThrowIfAny();
    LoadedList() = std::move(list);
    Last() = {dataDir, &library};
}

void GameSounds::LoadShipped() {
    const std::string dir = ShippedDataFolder();
    // The first call always loads, because no library has been recorded yet.
    AudioClipLibrary& library = AudioClipLibrary::shared();
    // Rendering takes a while: skip it while the shipped clips are still in place.
    bool inPlace = Last().dir == dir && Last().library == &library;
    // The same clip object is required, not just the same name: another load may have put a
    // different clip under that name, and the list would still hold the old one.
    for (const Sound& s : LoadedList()) inPlace = inPlace && library.Find(s.clip->name()) == s.clip;
    // Stems and holder clips need not be in the sound list, so they are looked up by name.
    for (const char* stem : kStemClips) inPlace = inPlace && library.Find(stem);
    for (const std::string& clip : HolderClipNames()) inPlace = inPlace && library.Find(clip);
    if (!inPlace) Load(dir, library);
}

const std::vector<Sound>& GameSounds::soundList() {
    return LoadedList();
}

const std::vector<std::string>& GameSounds::HolderClipNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all{"scream",         "bigBlast",    "snakeScreech",
                                     "snakeCharge",    "snakeBigYak", "snakeYak1",
                                     "snakeYak2",      "snakeYak3",   "snakeSkeleton1",
                                     "snakeSkeleton2", "angels"};
        for (const std::string& n : RosterClipNames()) all.push_back(n);
        for (const std::string& n : ArmouredClipNames()) all.push_back(n);
        for (const std::string& n : HazardClipNames()) all.push_back(n);
        for (const std::string& n : EngineClipNames()) all.push_back(n);
        return all;
    }();
    return names;
}

std::string GameSounds::ShippedDataFolder() {
    // A path set on the Application wins; if it is empty, the assets folder fixed at build time is
    // used.
    const std::string assets =
        Application::assetsPath.empty() ? std::string(SOUL_SOURCE_ASSETS) : Application::assetsPath;
    return assets + "/data";
}

}  // namespace soul
