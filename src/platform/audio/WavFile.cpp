/*
 * Encodes a clip as 16-bit PCM WAV bytes in memory and writes them to disk in one go. Encode sizes
 * the buffer first and Writer fills it front to back, so the order of calls is the file's layout.
 * SafeFileName is independent of both.
 */
#include "platform/audio/WavFile.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>

#include "platform/audio/AudioClip.h"

namespace platform {
namespace {

// Little-endian fields into a buffer sized up front.
class Writer {
  public:
    // The buffer never grows: the fields written must add up to exactly this size.
    explicit Writer(size_t size) : bytes_(size) {}
    void U16(uint32_t v) {
        bytes_[at_++] = static_cast<uint8_t>(v & 0xff);
        bytes_[at_++] = static_cast<uint8_t>((v >> 8) & 0xff);
    }
    void U32(uint32_t v) {
        U16(v & 0xffff);
        U16(v >> 16);
    }
    void Tag(const char* tag) {
        for (int i = 0; i < 4; ++i) bytes_[at_++] = static_cast<uint8_t>(tag[i]);
    }
    std::vector<uint8_t> Take() { return std::move(bytes_); }

  private:
    std::vector<uint8_t> bytes_;
    size_t at_ = 0;
};

}  // namespace

std::vector<uint8_t> WavFile::Encode(const AudioClip& clip) {
    constexpr uint32_t kBytesPerSample = 2;
    const auto channels = static_cast<uint32_t>(clip.channels());
    const auto rate = static_cast<uint32_t>(clip.frequency());
    const auto dataBytes = static_cast<uint32_t>(clip.data().size()) * kBytesPerSample;
    // 44 is 12 bytes of RIFF header, 24 of format chunk and 8 of data chunk header. The RIFF size
    // below leaves out its own first 8 bytes, hence 36.
    Writer out(44 + dataBytes);
    out.Tag("RIFF");
    out.U32(36 + dataBytes);
    out.Tag("WAVE");
    out.Tag("fmt ");
    out.U32(16);
    out.U16(1);  // PCM
    out.U16(channels);
    out.U32(rate);
    out.U32(rate * channels * kBytesPerSample);
    out.U16(channels * kBytesPerSample);
    out.U16(16);
    out.Tag("data");
    out.U32(dataBytes);
    for (float s : clip.data()) {
        // Clamping would let NaN through to the integer conversion, so non-finite samples become
        // silence.
        const float c = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
        // 0.5 becomes 16384 and -1 becomes -32767, so the scale is symmetric and -32768 is not
        // produced.
        out.U16(static_cast<uint16_t>(static_cast<int16_t>(std::lround(c * 32767.0f))));
    }
    return out.Take();
}

bool WavFile::Write(const std::string& path, const AudioClip& clip, std::string& error) {
    const std::vector<uint8_t> bytes = Encode(clip);
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    if (f) {
        f.write(reinterpret_cast<const char*>(bytes.data()),
                static_cast<std::streamsize>(bytes.size()));
        // Closing before the check flushes the buffer, so a late write error also shows in the
        // stream's state.
        f.close();
    }
    if (!f) {
        error = "cannot write '" + path + "'";
        return false;
    }
    return true;
}

std::string WavFile::SafeFileName(const std::string& clipName) {
    std::string out;
    // Unsigned, because isalnum is undefined for negative char values. Different names can meet:
    // "a.b" and "a_b" both give "a_b".
    for (unsigned char c : clipName) {
        const bool keep = std::isalnum(c) || c == '-' || c == '_';
        out.push_back(keep ? static_cast<char>(c) : '_');
    }
    if (out.empty()) out = "clip";
    return out;
}

}  // namespace platform
