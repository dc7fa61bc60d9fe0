/*
 * Sets up the engine's audio service and writes the shared clip library to disk as WAV files.
 */
#include "platform/audio/Audio.h"

#include <filesystem>
#include <set>

#include "platform/audio/AudioClipLibrary.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SdlAudioDevice.h"
#include "platform/audio/WavFile.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"

namespace platform {

AudioSystem& StartAudio(Engine& engine, bool headless) {
    if (AudioSystem* running = engine.FindService<AudioSystem>()) return *running;
    auto system = std::make_unique<AudioSystem>();
    if (!headless) {
        std::string error;
        // The device is opened on the mixer inside the system. Moving the unique_ptr into the
        // engine later leaves that mixer at the same address.
        if (auto device = SdlAudioDevice::Open(system->mixer(), error)) {
            Debug::Log(std::string("audio: ") + device->description());
            system->AttachDevice(std::move(device));
        } else {
            Debug::LogWarning("audio: no sound device (" + error + "); sound is silent");
        }
    }
    return engine.AddService(std::move(system));
}

SoundExport ExportSounds(const std::string& dir) {
    namespace fs = std::filesystem;
    SoundExport result;
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec || !fs::is_directory(dir)) {
        result.error = "cannot create folder '" + dir + "'" + (ec ? ": " + ec.message() : "");
        return result;
    }
    std::set<std::string> used;
    for (const auto& clip : AudioClipLibrary::shared().clips()) {
        // Two names can sanitize alike; neither may overwrite the other.
        const std::string base = WavFile::SafeFileName(clip->name());
        std::string stem = base;
        // Counts up from 2 until the stem is free: three clips that sanitize to "hit" become hit,
        // hit-2 and hit-3. Only names from this call are compared, so files from an earlier export
        // are not avoided.
        for (int n = 2; used.contains(stem); ++n) stem = base + "-" + std::to_string(n);
        used.insert(stem);
        const std::string path = (fs::path(dir) / (stem + ".wav")).string();
        // The first failure ends the export, with written still counting the files finished before
        // it.
        if (!WavFile::Write(path, *clip, result.error)) return result;
        ++result.written;
    }
    return result;
}

}  // namespace platform
