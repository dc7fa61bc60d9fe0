/*
 * Converts single pixels between bytes and 0..1 colours, and moves whole images to and from PNG
 * files through libpng's simplified API as tightly packed RGBA rows.
 */
#include "platform/render/PixelBuffer.h"

#include <png.h>

#include <cmath>
#include <string>
#include <utility>

#include "platform/core/Debug.h"

namespace platform {

vec4 PixelBuffer::Get(int x, int y) const {
    const uint8_t* p = at(x, y);
    return vec4(p[0], p[1], p[2], p[3]) / 255.0f;
}

void PixelBuffer::Set(int x, int y, vec4 color) {
    uint8_t* p = at(x, y);
    for (int i = 0; i < 4; ++i) {
        // Rounds to the nearest byte, so 0.5 becomes 127.5 and is stored as 128.
        p[i] = static_cast<uint8_t>(std::lround(glm::clamp(color[i], 0.0f, 1.0f) * 255.0f));
    }
}

bool WritePng(const std::string& path, const PixelBuffer& image) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width);
    png.height = static_cast<png_uint_32>(image.height);
    png.format = PNG_FORMAT_RGBA;
    if (!png_image_write_to_file(&png, path.c_str(), 0, image.rgba.data(), 0, nullptr)) {
        Debug::LogWarning("cannot write screenshot '" + path + "': " + png.message);
        return false;
    }
    return true;
}

bool ReadPng(const std::string& path, PixelBuffer& image) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str())) return false;
    // Set after the header is read, because that step fills in the file's own format; RGBA here
    // asks libpng to convert.
    png.format = PNG_FORMAT_RGBA;
    // Decoded into a temporary, so a failed read leaves the caller's image untouched.
    PixelBuffer read(static_cast<int>(png.width), static_cast<int>(png.height));
    if (!png_image_finish_read(&png, nullptr, read.rgba.data(), 0, nullptr)) {
        png_image_free(&png);
        return false;
    }
    image = std::move(read);
    return true;
}

}  // namespace platform
