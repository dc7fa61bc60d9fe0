#include "platform/render/PixelBuffer.h"

#include <array>
#include <cstdio>
#include <string>

#include "platform/core/Debug.h"

namespace platform {

vec4 PixelBuffer::Get(int x, int y) const {
    const uint8_t* p = at(x, y);
    return vec4(p[0], p[1], p[2], p[3]) / 255.0f;
}

void PixelBuffer::Set(int x, int y, vec4 color) {
    uint8_t* p = at(x, y);
    for (int i = 0; i < 4; ++i) {
        p[i] = static_cast<uint8_t>(std::lround(glm::clamp(color[i], 0.0f, 1.0f) * 255.0f));
    }
}

namespace {

uint32_t Crc32(const uint8_t* data, size_t n, uint32_t crc = 0) {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    crc = ~crc;
    for (size_t i = 0; i < n; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

void PutBe32(std::vector<uint8_t>& out, uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<uint8_t>(v >> s));
}

/// A deflate stream with fixed Huffman codes and run matches: cheap, and a flat-coloured
/// frame shrinks a lot (a stored stream would be 4 bytes a pixel).
class Deflater {
  public:
    std::vector<uint8_t> out;

    void Literal(int v) {
        if (v < 144) {
            Code(0x30 + v, 8);
        } else {
            Code(0x190 + v - 144, 9);
        }
    }

    /// A match of `length` (3..258) at `distance` (1..32768).
    void Match(int length, int distance) {
        static constexpr int kLenBase[] = {3,  4,  5,  6,   7,   8,   9,   10,  11, 13,
                                           15, 17, 19, 23,  27,  31,  35,  43,  51, 59,
                                           67, 83, 99, 115, 131, 163, 195, 227, 258};
        static constexpr int kLenExtra[] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                            2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
        int li = 28;
        while (kLenBase[li] > length) --li;
        const int sym = 257 + li;
        if (sym < 280) {
            Code(sym - 256, 7);
        } else {
            Code(0xC0 + sym - 280, 8);
        }
        Bits(static_cast<uint32_t>(length - kLenBase[li]), kLenExtra[li]);
        int di = 0;
        int base = 1;
        int extra = 0;
        // Distance codes: two per power of two after the first four.
        for (di = 0;; ++di) {
            const int e = di < 4 ? 0 : (di - 2) / 2;
            const int b = di < 4 ? di + 1 : ((2 + (di & 1)) << e) + 1;
            const int span = 1 << e;
            if (distance < b + span) {
                base = b;
                extra = e;
                break;
            }
        }
        Code(di, 5);
        Bits(static_cast<uint32_t>(distance - base), extra);
    }

    void Begin() { Bits(1, 1), Bits(1, 2); }  // final block, fixed codes
    void End() {
        Code(0, 7);  // end of block
        if (bitCount_ > 0) out.push_back(static_cast<uint8_t>(bitBuf_));
        bitBuf_ = 0;
        bitCount_ = 0;
    }

  private:
    // Huffman codes go most significant bit first; extra bits least significant first.
    void Code(int code, int len) {
        uint32_t rev = 0;
        for (int i = 0; i < len; ++i) rev |= ((code >> i) & 1u) << (len - 1 - i);
        Bits(rev, len);
    }
    void Bits(uint32_t v, int n) {
        bitBuf_ |= v << bitCount_;
        bitCount_ += n;
        while (bitCount_ >= 8) {
            out.push_back(static_cast<uint8_t>(bitBuf_));
            bitBuf_ >>= 8;
            bitCount_ -= 8;
        }
    }
    uint32_t bitBuf_ = 0;
    int bitCount_ = 0;
};

std::vector<uint8_t> Zlib(const std::vector<uint8_t>& raw, size_t rowBytes) {
    Deflater d;
    d.out = {0x78, 0x01};
    d.Begin();
    size_t i = 0;
    const size_t n = raw.size();
    auto matchLen = [&](size_t dist) {
        size_t len = 0;
        while (len < 258 && i + len < n && raw[i + len] == raw[i + len - dist]) ++len;
        return len;
    };
    while (i < n) {
        // Try the pixel before and the row above: that is where flat art repeats.
        size_t best = 0;
        size_t bestDist = 0;
        for (size_t dist : {size_t(4), rowBytes}) {
            if (dist == 0 || dist > i || dist > 32768) continue;
            const size_t len = matchLen(dist);
            if (len > best) {
                best = len;
                bestDist = dist;
            }
        }
        if (best >= 3) {
            d.Match(static_cast<int>(best), static_cast<int>(bestDist));
            i += best;
        } else {
            d.Literal(raw[i++]);
        }
    }
    d.End();
    uint32_t a = 1, b = 0;
    for (uint8_t v : raw) {
        a = (a + v) % 65521;
        b = (b + a) % 65521;
    }
    PutBe32(d.out, (b << 16) | a);
    return std::move(d.out);
}

void Chunk(std::vector<uint8_t>& png, const char* type, const std::vector<uint8_t>& data) {
    PutBe32(png, static_cast<uint32_t>(data.size()));
    const size_t start = png.size();
    png.insert(png.end(), type, type + 4);
    png.insert(png.end(), data.begin(), data.end());
    PutBe32(png, Crc32(&png[start], png.size() - start));
}

}  // namespace

bool WritePng(const std::string& path, const PixelBuffer& image) {
    const size_t rowBytes = static_cast<size_t>(image.width) * 4;
    std::vector<uint8_t> raw;
    raw.reserve((rowBytes + 1) * image.height);
    for (int y = 0; y < image.height; ++y) {
        raw.push_back(0);  // filter: none
        const uint8_t* row = image.at(0, y);
        raw.insert(raw.end(), row, row + rowBytes);
    }
    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> ihdr;
    PutBe32(ihdr, static_cast<uint32_t>(image.width));
    PutBe32(ihdr, static_cast<uint32_t>(image.height));
    ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0});  // 8-bit RGBA
    Chunk(png, "IHDR", ihdr);
    Chunk(png, "IDAT", Zlib(raw, rowBytes + 1));
    Chunk(png, "IEND", {});

    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        Debug::LogWarning("cannot write screenshot '" + path + "'");
        return false;
    }
    const bool ok = std::fwrite(png.data(), 1, png.size(), f) == png.size();
    const bool closed = std::fclose(f) == 0;
    if (!ok || !closed) Debug::LogWarning("failed writing screenshot '" + path + "'");
    return ok && closed;
}

}  // namespace platform
