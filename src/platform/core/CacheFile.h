#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace platform {

/// Puts `size` bytes at `path` as a whole file or not at all: each writer has its own
/// temporary, made afresh and never through a link (mode 0600), renamed into place. False
/// when anything failed; the caller only loses the time a cache would have saved.
bool WriteCacheFile(const std::string& path, const char* data, size_t size);

/// FNV-1a over `n` bytes, continuing from `h`: stable across runs, for cache keys.
uint64_t Fnv(const void* data, size_t n, uint64_t h = 1469598103934665603ull);
/// A fast word-at-a-time check of a cache file's payload.
uint64_t CacheChecksum(const void* data, size_t n);

}  // namespace platform
