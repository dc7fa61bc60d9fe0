#include "platform/audio/WavFile.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>

#include "platform/audio/AudioClip.h"

namespace platform {
namespace {

void Put16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v & 0xff));
    out.push_back(static_cast<uint8_t>((v >> 8) & 0xff));
}

void Put32(std::vector<uint8_t>& out, uint32_t v) {
    Put16(out, v & 0xffff);
    Put16(out, v >> 16);
}

void PutTag(std::vector<uint8_t>& out, const char* tag) {
    out.insert(out.end(), tag, tag + 4);
}

}  // namespace

std::vector<uint8_t> WavFile::Encode(const AudioClip& clip) {
    constexpr uint32_t kBytesPerSample = 2;
    const auto channels = static_cast<uint32_t>(clip.channels());
    const auto rate = static_cast<uint32_t>(clip.frequency());
    const auto dataBytes = static_cast<uint32_t>(clip.data().size()) * kBytesPerSample;
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    Put32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, channels);
    Put32(out, rate);
    Put32(out, rate * channels * kBytesPerSample);
    Put16(out, channels * kBytesPerSample);
    Put16(out, 16);
    PutTag(out, "data");
    Put32(out, dataBytes);
    for (float s : clip.data()) {
        const float c = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
        const auto v = static_cast<int16_t>(std::lround(c * 32767.0f));
        Put16(out, static_cast<uint16_t>(v));
    }
    return out;
}

bool WavFile::Write(const std::string& path, const AudioClip& clip, std::string& error) {
    const std::vector<uint8_t> bytes = Encode(clip);
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    if (f)
        f.write(reinterpret_cast<const char*>(bytes.data()),
                static_cast<std::streamsize>(bytes.size()));
    if (f) f.close();
    if (!f) {
        error = "cannot write '" + path + "'";
        return false;
    }
    return true;
}

std::string WavFile::SafeFileName(const std::string& clipName) {
    std::string out;
    for (unsigned char c : clipName) {
        const bool keep = std::isalnum(c) || c == '-' || c == '_';
        out.push_back(keep ? static_cast<char>(c) : '_');
    }
    if (out.empty()) out = "clip";
    return out;
}

}  // namespace platform
