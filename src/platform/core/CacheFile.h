#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace platform {

/// Puts `size` bytes at `path` as a whole file or not at all: each writer has its own
/// temporary, made afresh and never through a link (mode 0600), renamed into place. False
/// when anything failed or the disk is nearly full (kCacheKeepsFree); the caller only loses
/// the time a cache would have saved.
bool WriteCacheFile(const std::string& path, const char* data, size_t size);

/// Reads the cache file at `path` whole into `out`, or says it is a miss (false): anything
/// but a regular file (a link, a folder, a fifo: opened without following or waiting), or one
/// larger than `maxBytes`, is one. `out` holds the bytes exactly as the file does.
bool ReadCacheFile(const std::string& path, size_t maxBytes, std::string& out);

/// The space a cache leaves free on its disk: a cache file that would take any of it is not
/// written, so the saves beside it never run out of room for the cache's sake.
constexpr uint64_t kCacheKeepsFree = uint64_t{256} << 20;

/// FNV-1a over `n` bytes, continuing from `h`: stable across runs, for cache keys.
uint64_t Fnv(const void* data, size_t n, uint64_t h = 1469598103934665603ull);
/// A fast word-at-a-time check of a cache file's payload.
uint64_t CacheChecksum(const void* data, size_t n);

}  // namespace platform
