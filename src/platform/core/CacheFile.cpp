#include "platform/core/CacheFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>

namespace platform {
namespace {

std::atomic<uint64_t> g_tempCounter{0};

}  // namespace

uint64_t Fnv(const void* data, size_t n, uint64_t h) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < n; ++i) {
        h ^= p[i];
        h *= 1099511628211ull;
    }
    return h;
}

uint64_t CacheChecksum(const void* data, size_t n) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    // The length goes into the seed. A payload of 19 bytes then takes two 8-byte words and passes
    // the last 3 bytes to Fnv.
    uint64_t h = 0x9E3779B97F4A7C15ull ^ n;
    size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        uint64_t w;
        std::memcpy(&w, bytes + i, 8);
        h = (h ^ w) * 0xFF51AFD7ED558CCDull;
        h ^= h >> 32;
    }
    return Fnv(bytes + i, n - i, h);
}

bool ReadCacheFile(const std::string& path, size_t maxBytes, std::string& out) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0 &&
              static_cast<uint64_t>(st.st_size) <= maxBytes;
    if (ok) {
        // One byte more than fstat said, so a file that changed meanwhile is caught.
        out.assign(static_cast<size_t>(st.st_size) + 1, '\0');
        size_t done = 0;
        while (done < out.size()) {
            const ssize_t n = ::read(fd, out.data() + done, out.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            done += static_cast<size_t>(n);
        }
        ok = done == static_cast<size_t>(st.st_size);
        out.resize(done);
    }
    ::close(fd);
    if (!ok) out.clear();
    return ok;
}

bool WriteCacheFile(const std::string& path, const char* data, size_t size) {
    namespace fs = std::filesystem;
    std::error_code ec;
    std::string folder = fs::path(path).parent_path().string();
    struct statvfs disk {};
    if (::statvfs(folder.empty() ? "." : folder.c_str(), &disk) != 0) return false;
    const uint64_t free = static_cast<uint64_t>(disk.f_bavail) * disk.f_frsize;
    if (free < kCacheKeepsFree || free - kCacheKeepsFree < size) return false;
    const std::string temp = path + ".tmp." + std::to_string(::getpid()) + "." +
                             std::to_string(g_tempCounter.fetch_add(1));
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    size_t left = size;
    while (left > 0) {
        const ssize_t n = ::write(fd, data, left);
        if (n <= 0) break;
        data += n;
        left -= static_cast<size_t>(n);
    }
    if (::close(fd) != 0 || left > 0) {
        fs::remove(temp, ec);
        return false;
    }
    fs::rename(temp, path, ec);
    if (ec) {
        fs::remove(temp, ec);
        return false;
    }
    return true;
}

}  // namespace platform
