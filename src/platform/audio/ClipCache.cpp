#include "platform/audio/ClipCache.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <set>
#include <thread>

#include "platform/audio/SoundFingerprint.h"
#include "platform/core/CacheFile.h"

namespace platform {
namespace {

constexpr char kMagic[8] = {'S', 'A', 'C', 'L', 'I', 'P', 'S', '1'};
// A clip's length and name are checked against these before anything is allocated.
constexpr uint32_t kMaxClips = 4096;
constexpr uint32_t kMaxName = 256;
constexpr int32_t kMinFrequency = 8000;
constexpr int32_t kMaxFrequency = 192000;

bool NameFits(const std::string& name) {
    if (name.empty() || name.size() > kMaxName) return false;
    for (const char c : name) {
        if (c < ' ' || c > '~') return false;
    }
    return true;
}

// Guards g_folder; callers get a copy of the string, not a reference.
std::mutex g_mutex;
std::string g_folder;

/// One sub-folder per program and synth, so files of older builds can be cleared whole.
std::string Generation() {
    // The separator keeps the two parts distinct: "1.2" with "3" would otherwise hash like "1."
    // with "23".
    const std::string build = std::string(SOUL_VERSION) + "|" + SOUL_SOUND_FINGERPRINT;
    char name[32];
    std::snprintf(name, sizeof name, "v%016llx",
                  static_cast<unsigned long long>(Fnv(build.data(), build.size())));
    return name;
}

/// Removes the sub-folders other builds left, once per folder and run.
void ClearOtherGenerations(const std::string& dir) {
    static std::mutex mutex;
    // Holds the folders already handled, so a second call for the same one returns before touching
    // the disk.
    static std::set<std::string> cleared;
    std::lock_guard lock(mutex);
    if (!cleared.insert(dir).second) return;
    std::error_code ec;
    const std::string mine = Generation();
    // With an error code, a folder that does not exist yet gives an empty range instead of an
    // exception.
    for (const auto& e : std::filesystem::directory_iterator(dir, ec)) {
        const std::string name = e.path().filename().string();
        // Only directories shaped like a generation name, 'v' and 17 characters in all, are
        // removed; anything else in the folder stays.
        if (e.is_directory(ec) && name.size() == mine.size() && name[0] == 'v' && name != mine)
            std::filesystem::remove_all(e.path(), ec);
    }
}

/// A checksum over whole words, so tens of megabytes of samples check in a few milliseconds.
uint64_t KeyOf(const nlohmann::json& table) {
    // dump() writes no extra whitespace and the json type keeps its object keys sorted, so
    // reformatting the table or reordering its fields keeps the same key.
    std::string text = table.dump();
    text += '|';
    text += SOUL_VERSION;
    text += '|';
    text += SOUL_SOUND_FINGERPRINT;
    return Fnv(text.data(), text.size());
}

// Collects the file image in memory as raw bytes in the machine's own byte order, without padding
// between fields. Put suits only plain values that can be copied byte by byte.
class Writer {
  public:
    template <class T>
    void Put(const T& v) {
        Bytes(&v, sizeof v);
    }
    void Bytes(const void* p, size_t n) {
        const auto* c = static_cast<const char*>(p);
        buf_.insert(buf_.end(), c, c + n);
    }
    std::vector<char>& buffer() { return buf_; }

  private:
    std::vector<char> buf_;
};

// A bounds-checked cursor over memory it does not own, which must outlive it. A read that does not
// fit returns false and leaves the position where it was.
class Reader {
  public:
    Reader(const char* p, size_t n) : p_(p), left_(n) {}
    template <class T>
    bool Get(T& v) {
        return Bytes(&v, sizeof v);
    }
    bool Bytes(void* out, size_t n) {
        // Comparing with what is left, rather than advancing first, holds for any n, however
        // large.
        if (n > left_) return false;
        std::memcpy(out, p_, n);
        p_ += n;
        left_ -= n;
        return true;
    }
    size_t left() const { return left_; }

  private:
    const char* p_;
    size_t left_;
};

}  // namespace

void ClipCache::SetFolder(std::string folder) {
    std::lock_guard lock(g_mutex);
    g_folder = std::move(folder);
}

std::string ClipCache::folder() {
    std::lock_guard lock(g_mutex);
    return g_folder;
}

std::string ClipCache::BuildFolderName() {
    return Generation();
}

std::string ClipCache::FileName(const nlohmann::json& table) {
    char name[32];
    std::snprintf(name, sizeof name, "%016llx.clips",
                  static_cast<unsigned long long>(KeyOf(table)));
    return name;
}

ClipCache::Clips ClipCache::Fetch(const nlohmann::json& table,
                                  const std::function<Clips()>& render) {
    std::string dir;
    {
        std::lock_guard lock(g_mutex);
        dir = g_folder;
    }
    // Without a folder nothing is hashed, read or written.
    if (dir.empty()) return render();
    const uint64_t key = KeyOf(table);
    const std::string path = (std::filesystem::path(dir) / Generation() / FileName(table)).string();
    Clips clips;
    if (Read(path, key, clips)) return clips;
    clips = render();
    // Reached only after a miss, so a run that finds all its clips leaves other builds' folders
    // alone.
    ClearOtherGenerations(dir);
    Write(path, key, clips);
    return clips;
}

bool ClipCache::Read(const std::string& path, uint64_t key, Clips& out) {
    std::string data;
    return ReadCacheFile(path, kMaxFileBytes, data) && Decode(data, key, out);
}

bool ClipCache::Decode(std::string_view data, uint64_t key, Clips& out) {
    if (data.size() < sizeof kMagic + 2 * sizeof(uint64_t)) return false;
    // The last eight bytes are a checksum of all before them.
    uint64_t sum = 0;
    std::memcpy(&sum, data.data() + data.size() - sizeof sum, sizeof sum);
    const size_t body = data.size() - sizeof sum;
    if (CacheChecksum(data.data(), body) != sum) return false;
    Reader r(data.data(), body);
    char magic[sizeof kMagic];
    uint64_t storedKey = 0;
    uint32_t count = 0;
    if (!r.Bytes(magic, sizeof magic) || std::memcmp(magic, kMagic, sizeof magic) != 0)
        return false;
    if (!r.Get(storedKey) || storedKey != key || !r.Get(count) || count == 0 || count > kMaxClips)
        return false;
    Clips clips;
    std::set<std::string> names;
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t nameLength = 0;
        int32_t channels = 0, frequency = 0;
        uint64_t samples = 0;
        if (!r.Get(nameLength) || nameLength == 0 || nameLength > kMaxName) return false;
        std::string name(nameLength, '\0');
        if (!r.Bytes(name.data(), nameLength) || !r.Get(channels) || !r.Get(frequency) ||
            !r.Get(samples)) {
            return false;
        }
        if (!NameFits(name) || !names.insert(name).second) return false;
        if ((channels != 1 && channels != 2) || frequency < kMinFrequency ||
            frequency > kMaxFrequency) {
            return false;
        }
        // Whole frames only, and at least one: the mixer reads a clip a frame at a time.
        if (samples == 0 || samples % static_cast<uint64_t>(channels) != 0) return false;
        if (samples > r.left() / sizeof(float)) return false;
        std::vector<float> pcm(samples);
        if (!r.Bytes(pcm.data(), samples * sizeof(float))) return false;
        clips.push_back(AudioClip::Create(std::move(name), std::move(pcm), channels, frequency));
    }
    if (r.left() != 0) return false;
    out = std::move(clips);
    return true;
}

std::string ClipCache::Encode(uint64_t key, const Clips& clips) {
    Writer w;
    w.Bytes(kMagic, sizeof kMagic);
    w.Put(key);
    w.Put(static_cast<uint32_t>(clips.size()));
    for (const auto& c : clips) {
        const std::string& name = c->name();
        w.Put(static_cast<uint32_t>(name.size()));
        w.Bytes(name.data(), name.size());
        w.Put(static_cast<int32_t>(c->channels()));
        w.Put(static_cast<int32_t>(c->frequency()));
        w.Put(static_cast<uint64_t>(c->data().size()));
        w.Bytes(c->data().data(), c->data().size() * sizeof(float));
    }
    const uint64_t sum = CacheChecksum(w.buffer().data(), w.buffer().size());
    w.Put(sum);
    return std::string(w.buffer().begin(), w.buffer().end());
}

void ClipCache::Write(const std::string& path, uint64_t key, const Clips& clips) {
    // What would not read back as it was is not written.
    std::set<std::string> names;
    for (const auto& c : clips) {
        if (!NameFits(c->name()) || !names.insert(c->name()).second || c->data().empty()) return;
    }
    if (clips.empty() || clips.size() > kMaxClips) return;
    const std::string bytes = Encode(key, clips);

    // A cache that cannot be written only costs the next start its time.
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::create_directories(fs::path(path).parent_path(), ec);
    WriteCacheFile(path, bytes.data(), bytes.size());
}

}  // namespace platform
