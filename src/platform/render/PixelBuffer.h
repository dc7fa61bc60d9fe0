#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace platform {

/// A CPU image of straight-alpha RGBA bytes, row 0 at the top.
struct PixelBuffer {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    PixelBuffer() = default;
    PixelBuffer(int w, int h) : width(w), height(h), rgba(static_cast<size_t>(w) * h * 4, 0) {}

    uint8_t* at(int x, int y) { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
    const uint8_t* at(int x, int y) const {
        return &rgba[(static_cast<size_t>(y) * width + x) * 4];
    }
    /// The pixel as a 0..1 colour.
    vec4 Get(int x, int y) const;
    void Set(int x, int y, vec4 color);
    bool empty() const { return width == 0 || height == 0; }
};

/// Writes `image` as an RGBA PNG; false (and a warning) when the file cannot be written.
bool WritePng(const std::string& path, const PixelBuffer& image);
/// Reads a PNG as RGBA into `image`; false when the file cannot be read as one.
bool ReadPng(const std::string& path, PixelBuffer& image);

}  // namespace platform
