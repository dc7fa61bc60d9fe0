#pragma once

#include <cstddef>
#include <string>

namespace platform {

/// Puts `size` bytes at `path` as a whole file or not at all: each writer has its own
/// temporary, made afresh and never through a link (mode 0600), renamed into place. False
/// when anything failed; the caller only loses the time a cache would have saved.
bool WriteCacheFile(const std::string& path, const char* data, size_t size);

}  // namespace platform
