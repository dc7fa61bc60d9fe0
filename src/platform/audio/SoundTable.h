#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>

namespace platform {

class AudioClipLibrary;

/// Reads a designer table of synthesized sounds and renders every one into a library:
///   {"effects": [{"name", "length", "gain", "tones": [Tone...]}],
///    "music": {"bpm", "bars", "stepsPerBeat", "beatsPerBar",
///              "stems": [{"name", "gain", "pattern", "instrument": {...}}]}}
/// Field names are those of Tone, Envelope, FilterSpec and Instrument; enums are written
/// in lower camel ("square", "easeOut", "resonantLowPass"). Unknown fields and bad values
/// are content faults, all of a table in one ContentError naming each sound and field.
class SoundTable {
  public:
    /// Checks the whole table, then renders it; returns how many clips were rendered. Faults
    /// name `file`, the sound and the field.
    static int Render(const nlohmann::json& table, AudioClipLibrary& library,
                      const std::string& file = "sound table");
    /// Reads `path` (JSON) and renders it; a missing or unreadable file is a ContentError.
    static int RenderFile(const std::string& path, AudioClipLibrary& library);
};

}  // namespace platform
