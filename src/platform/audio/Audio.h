#pragma once

#include <string>

namespace platform {

class AudioSystem;
class Engine;

/// Installs the engine's audio service. Headless: silent, positions on the frame clock.
/// Otherwise the SDL device; when none opens, the same silent output and one log line.
/// A second call returns the service already running.
AudioSystem& StartAudio(Engine& engine, bool headless);

struct SoundExport {
    int written = 0;
    /// Empty on success; else what failed, naming the path.
    std::string error;
    bool ok() const { return error.empty(); }
};

/// Writes every clip of AudioClipLibrary::shared() into `dir` (created if missing) as a
/// 16-bit PCM WAV named after the clip.
SoundExport ExportSounds(const std::string& dir);

}  // namespace platform
