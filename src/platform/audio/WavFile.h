#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

class AudioClip;

/// 16-bit PCM RIFF/WAVE files.
class WavFile {
  public:
    /// The whole file: a 44-byte header and the samples, clamped and rounded.
    static std::vector<uint8_t> Encode(const AudioClip& clip);
    /// False, with `error` naming the path, when the file cannot be written.
    static bool Write(const std::string& path, const AudioClip& clip, std::string& error);
    /// A file name for a clip name: letters, digits, '-' and '_' kept, anything else
    /// (separators, dots) turned into '_', so it never leaves the folder.
    static std::string SafeFileName(const std::string& clipName);
};

}  // namespace platform
