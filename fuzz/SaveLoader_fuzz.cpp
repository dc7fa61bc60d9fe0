// Feeds arbitrary bytes to the save-file loader as a save file (and, split at the first
// 0xFF, as its backup), to the leaderboard loader (also as the boards of a checked file), and
// to the readers of the clip and sprite cache files, both as a whole file and as the inside of
// one with a good header and checksum. Whatever the bytes, loading must not crash, leak or
// hang, and what it accepts must survive a save and a reload unchanged.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "MemoryFileSystem.h"
#include "platform/audio/ClipCache.h"
#include "platform/core/CacheFile.h"
#include "platform/core/Debug.h"
#include "platform/render/SpriteFactory.h"
#include "platform/services/LocalGameServices.h"
#include "platform/store/SaveFileCodec.h"
#include "platform/store/SaveFileStore.h"

using platform::SaveFileCodec;
using platform::SaveValue;
using platform::SaveValues;

namespace {

void Check(bool ok) {
    if (!ok) std::abort();
}

void CheckCodec(const std::string& bytes) {
    SaveValues values;
    std::string why;
    if (!SaveFileCodec::Decode(bytes, values, why)) return;
    for (const auto& [key, value] : values) {
        if (const float* f = std::get_if<float>(&value)) Check(std::isfinite(*f));
        std::string refusal;
        Check(SaveFileCodec::IsStorable(value, refusal));
        Check(SaveFileCodec::IsValidUtf8(key));
    }
    SaveValues again;
    Check(SaveFileCodec::Decode(SaveFileCodec::Encode(values), again, why));
    Check(again == values);
}

void CheckStore(const std::string& primary, const std::string* backup) {
    auto owned = std::make_unique<soul::fuzz::MemoryFileSystem>();
    soul::fuzz::MemoryFileSystem& fs = *owned;
    fs.files["/save/Stats.es3"] = primary;
    if (backup) fs.files["/save/Stats.es3.bak"] = *backup;

    platform::SaveFileStore store("/save", std::move(owned));
    // Asked as an int, a value of another type sends the store to the backup.
    bool otherType = false;
    const std::optional<SaveValue> asInt = store.Find("Stats.es3", "a", 0, otherType);
    Check(!asInt || std::holds_alternative<int>(*asInt));
    const std::optional<SaveValue> a = store.Find("Stats.es3", "a");
    Check(a.has_value() == store.Contains("Stats.es3", "a"));
    Check(store.Store("Stats.es3", "fuzz", 12345));
    Check(store.Flush());

    platform::SaveFileStore reader("/save", std::make_unique<soul::fuzz::MemoryFileSystem>(fs));
    Check(reader.Find("Stats.es3", "a") == a);
    Check(reader.Find("Stats.es3", "fuzz") == std::optional<SaveValue>(12345));
}

void CheckLeaderboards(const std::string& bytes) {
    auto fs = std::make_unique<soul::fuzz::MemoryFileSystem>();
    fs->files["/save/" + std::string(platform::LocalGameServices::kFileName)] = bytes;
    platform::LocalGameServices services("/save", {"PURGATORY"}, std::move(fs), [] { return 0; });
    const auto entries = services.Entries("PURGATORY");
    Check(entries.size() <= platform::LocalGameServices::kMaxEntries);
    for (size_t i = 1; i < entries.size(); ++i) Check(entries[i - 1].score >= entries[i].score);
    services.ReportScore(1, "PURGATORY");
    Check(services.Flush());
}

template <class T>
void Put(std::string& out, const T& v) {
    out.append(reinterpret_cast<const char*>(&v), sizeof v);
}

// The fuzzed bytes as a clip cache file, and as the clips inside a file that is otherwise right,
// so the checks past the checksum are reached too.
void CheckClipCache(const std::string& bytes) {
    constexpr uint64_t kKey = 0x0123456789abcdefull;
    platform::ClipCache::Clips clips;
    platform::ClipCache::Decode(bytes, kKey, clips);
    std::string whole = "SACLIPS1";
    Put(whole, kKey);
    whole += bytes;
    Put(whole, platform::CacheChecksum(whole.data(), whole.size()));
    clips.clear();
    if (!platform::ClipCache::Decode(whole, kKey, clips)) return;
    Check(!clips.empty());
    for (const auto& clip : clips) {
        Check(!clip->name().empty());
        Check(clip->channels() == 1 || clip->channels() == 2);
        Check(!clip->data().empty() && clip->data().size() % clip->channels() == 0);
    }
    Check(platform::ClipCache::Encode(kKey, clips) == whole);
}

// The same for a baked sprite's file, its size taken from the first byte.
void CheckSpriteCache(const std::string& bytes) {
    constexpr uint64_t kHash = 0xfedcba9876543210ull;
    const int side = bytes.empty() ? 1 : 1 + static_cast<unsigned char>(bytes[0]) % 16;
    platform::PixelBuffer pixels(side, side);
    platform::SpriteFactory::DecodeCached(bytes, kHash, pixels);
    const std::string rgba = bytes.empty() ? bytes : bytes.substr(1);
    std::string whole = "SASPRIT1";
    Put(whole, kHash);
    Put(whole, static_cast<int32_t>(side));
    Put(whole, static_cast<int32_t>(side));
    whole += rgba;
    Put(whole, platform::CacheChecksum(rgba.data(), rgba.size()) ^ kHash);
    platform::PixelBuffer back(side, side);
    const bool read = platform::SpriteFactory::DecodeCached(whole, kHash, back);
    Check(read == (rgba.size() == back.rgba.size()));
    if (read) Check(std::string(back.rgba.begin(), back.rgba.end()) == rgba);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    platform::Debug::Capture quiet;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    CheckCodec(bytes);
    const size_t split = bytes.find('\xFF');
    if (split == std::string::npos) {
        CheckStore(bytes, nullptr);
    } else {
        const std::string backup = bytes.substr(split + 1);
        CheckStore(bytes.substr(0, split), &backup);
    }
    CheckLeaderboards(bytes);
    // The same bytes as the boards of a file whose check is right, so they are read past it.
    CheckLeaderboards(SaveFileCodec::Seal("boards", {bytes}));
    CheckClipCache(bytes);
    CheckSpriteCache(bytes);
    return 0;
}
