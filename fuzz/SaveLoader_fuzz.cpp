// Feeds arbitrary bytes to the save-file loader as a save file (and, split at the first
// 0xFF, as its backup) and to the leaderboard loader. Whatever the bytes, loading must not
// crash, leak or hang, and what it accepts must survive a save and a reload unchanged.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "MemoryFileSystem.h"
#include "platform/core/Debug.h"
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
    return 0;
}
