#include "platform/render/SpriteFactory.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cassert>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <mutex>

#include "platform/core/CacheFile.h"
#include "platform/render/SpriteLibrary.h"

namespace platform {
namespace {

// Room for the soft edge, which reaches half a pixel past the shape, so the outermost pixels stay
// bare.
constexpr float kPadPixels = 2.0f;

// Formats a number for a sprite key; %g keeps six significant digits, so values equal to that
// precision share a key.
std::string Num(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

std::string PointsKey(const std::vector<vec2>& points) {
    // Seeding with the count and multiplying before each mix makes the key depend on how many
    // points there are and on their order.
    size_t h = points.size();
    for (vec2 p : points) {
        h = h * 1000003u ^ std::hash<float>{}(p.x);
        h = h * 1000003u ^ std::hash<float>{}(p.y);
    }
    return std::to_string(h);
}

float SegmentDistance(vec2 p, vec2 a, vec2 b) {
    const vec2 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    // `t` is where p falls along the segment, held to its ends: from (0,0) to (4,0), p = (6,0)
    // gives 24/16 = 1.5, cut to 1, so the distance is 2. A segment of no length is measured as a
    // point.
    const float t = len2 > 0.0f ? glm::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return glm::length(p - (a + ab * t));
}

/// Signed distance to a closed polygon: negative inside (even-odd rule).
float PolygonDistance(vec2 p, const std::vector<vec2>& pts) {
    float d = 1e30f;
    bool inside = false;
    // `j` trails `i` and starts at the last point, so the closing edge is measured too.
    for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
        const vec2 a = pts[j];
        const vec2 b = pts[i];
        d = std::min(d, SegmentDistance(p, a, b));
        // Counts edges crossed by a ray going right from p. The strict comparisons count a corner
        // shared by two edges once on the way past, and skip level edges, which would divide by
        // zero.
        if ((b.y > p.y) != (a.y > p.y) && p.x < (a.x - b.x) * (p.y - b.y) / (a.y - b.y) + b.x) {
            inside = !inside;
        }
    }
    return inside ? -d : d;
}

std::vector<vec2> RegularPoints(int sides, float radius, float rotation) {
    std::vector<vec2> pts;
    for (int i = 0; i < sides; ++i) {
        // Starting at 90 degrees puts the first corner on top; four sides give 90, 180, 270 and
        // 360, counter-clockwise.
        const float a = glm::radians(90.0f + rotation + 360.0f * i / sides);
        pts.emplace_back(radius * std::cos(a), radius * std::sin(a));
    }
    return pts;
}

void Bounds(const std::vector<vec2>& pts, float grow, vec2& lo, vec2& hi) {
    lo = vec2(1e30f);
    hi = vec2(-1e30f);
    for (vec2 p : pts) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    lo -= vec2(grow);
    hi += vec2(grow);
}

/// A 0..1 channel as a byte, rounded half away from zero like lround, without its cost.
uint8_t ToByte(float v) {
    // The clamp keeps the result within a byte; 0.5 becomes 127.5 and rounds up to 128.
    const float f = glm::clamp(v, 0.0f, 1.0f) * 255.0f;
    const int i = static_cast<int>(f);
    // f - i is exact here, so this rounds exactly as lround does.
    return static_cast<uint8_t>(f - static_cast<float>(i) >= 0.5f ? i + 1 : i);
}

// --- Baked pixels kept on disk -------------------------------------------------------------
// A file holds one sprite's bytes under the hash of its key; the folder is named after this
// program file, so a new build never reads pictures an older one baked.

constexpr char kMagic[8] = {'S', 'A', 'S', 'P', 'R', 'I', 'T', '1'};
// Smaller sprites bake faster than a file opens.
constexpr size_t kMinCachedPixels = 128 * 128;

// Guards g_cacheFolder, which SetCacheFolder writes and CachePath copies.
std::mutex g_cacheMutex;
std::string g_cacheFolder;

/// This program file's identity: any rebuild changes its size or time.
const std::string& ProgramGeneration() {
    static const std::string name = [] {
        std::string id = SOUL_VERSION;
        struct stat st {};
        // When the program file cannot be examined, the name rests on SOUL_VERSION alone.
        if (::stat("/proc/self/exe", &st) == 0) {
            id += "|" + std::to_string(st.st_size) + "|" + std::to_string(st.st_mtim.tv_sec) + "." +
                  std::to_string(st.st_mtim.tv_nsec) + "|" + std::to_string(st.st_ino);
        }
        char buf[32];
        // A "v" and 16 hex digits; ClearOtherGenerations knows such folders by this length and
        // first letter, so a new format must be changed there too.
        std::snprintf(buf, sizeof buf, "v%016llx",
                      static_cast<unsigned long long>(Fnv(id.data(), id.size())));
        return std::string(buf);
    }();
    return name;
}

/// Where `key`'s sprite is kept; empty when the cache is off.
std::string CachePath(const std::string& key, uint64_t& hash) {
    std::string dir;
    {
        // Copied under the lock, so the path is built without holding it.
        std::lock_guard lock(g_cacheMutex);
        dir = g_cacheFolder;
    }
    if (dir.empty()) return "";
    // `hash` is set only when a path is returned; the caller must not use it otherwise.
    hash = Fnv(key.data(), key.size());
    char name[32];
    std::snprintf(name, sizeof name, "%016llx.sprite", static_cast<unsigned long long>(hash));
    return (std::filesystem::path(dir) / ProgramGeneration() / name).string();
}

/// The bytes of a cache file of `width` x `height` pixels.
size_t CachedSize(int32_t width, int32_t height) {
    return sizeof kMagic + 2 * sizeof(uint64_t) + 2 * sizeof(int32_t) +
           static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
}

/// Fills `pixels` (already of the expected size) from the file; false if it is missing, of
/// another key or size, damaged, or not a regular file.
bool ReadCached(const std::string& path, uint64_t hash, PixelBuffer& pixels) {
    std::string bytes;
    return ReadCacheFile(path, CachedSize(pixels.width, pixels.height), bytes) &&
           SpriteFactory::DecodeCached(bytes, hash, pixels);
}

/// Removes the folders other builds left, once per run.
void ClearOtherGenerations(const std::filesystem::path& dir) {
    static std::once_flag once;
    std::call_once(once, [&dir] {
        std::error_code ec;
        const std::string& mine = ProgramGeneration();
        for (const auto& e : std::filesystem::directory_iterator(dir, ec)) {
            const std::string name = e.path().filename().string();
            // Only folders shaped like a generation name are removed, which spares other things
            // kept in the same place.
            if (e.is_directory(ec) && name.size() == mine.size() && name[0] == 'v' && name != mine)
                std::filesystem::remove_all(e.path(), ec);
        }
    });
}

/// A cache that cannot be written only costs the next start its time.
void WriteCached(const std::string& path, uint64_t hash, const PixelBuffer& pixels) {
    namespace fs = std::filesystem;
    // The whole file is put together in memory, in the order ReadCached expects, and handed over
    // in one call.
    std::vector<char> buf;
    auto put = [&buf](const void* p, size_t n) {
        buf.insert(buf.end(), static_cast<const char*>(p), static_cast<const char*>(p) + n);
    };
    const int32_t w = pixels.width, h = pixels.height;
    const uint64_t sum = CacheChecksum(pixels.rgba.data(), pixels.rgba.size()) ^ hash;
    put(kMagic, sizeof kMagic);
    put(&hash, sizeof hash);
    put(&w, sizeof w);
    put(&h, sizeof h);
    put(pixels.rgba.data(), pixels.rgba.size());
    put(&sum, sizeof sum);
    std::error_code ec;
    const fs::path folder = fs::path(path).parent_path();
    fs::create_directories(folder, ec);
    // `folder` belongs to this build; its parent is the cache folder, where the other builds'
    // folders lie.
    ClearOtherGenerations(folder.parent_path());
    WriteCacheFile(path, buf.data(), buf.size());
}

/// Lays out `s` for the picture between `extentMin` and `extentMax` and calls `pixel(p, out)`
/// for each pixel centre p (world units from the pivot), row 0 at the top of the picture.
template <class PerPixel>
void Fill(Sprite& s, const std::string& key, vec2 extentMin, vec2 extentMax, float ppu,
          const PerPixel& pixel) {
    const vec2 pad(kPadPixels / ppu);
    const vec2 lo = extentMin - pad;
    const vec2 hi = extentMax + pad;
    // Rounded up so the far edge is never cut off. A circle of radius 0.5 at 64 pixels per unit
    // spans 1.0625 units with its padding, which makes 68 pixels.
    const int w = std::max(1, static_cast<int>(std::ceil((hi.x - lo.x) * ppu)));
    const int h = std::max(1, static_cast<int>(std::ceil((hi.y - lo.y) * ppu)));
    s.pixels = PixelBuffer(w, h);
    s.pixelsPerUnit = ppu;
    // Dividing by the rounded size keeps the pivot exactly on world point (0,0) even when rounding
    // up added part of a pixel; the circle above gets 34/68 = 0.5.
    s.pivot = vec2(-lo.x * ppu / w, -lo.y * ppu / h);
    uint64_t hash = 0;
    // The buffer holds four bytes per pixel. Sprites under the limit get an empty path, which
    // skips both the read and the write below.
    const std::string path =
        s.pixels.rgba.size() / 4 >= kMinCachedPixels ? CachePath(key, hash) : std::string();
    if (!path.empty() && ReadCached(path, hash, s.pixels)) return;
    uint8_t* out = s.pixels.rgba.data();
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x, out += 4) {
            // Rows run downwards while p.y runs up, hence h - y; the half steps aim at pixel
            // centres.
            pixel(lo + vec2(x + 0.5f, h - y - 0.5f) / ppu, out);
        }
    }
    if (!path.empty()) WriteCached(path, hash, s.pixels);
}

}  // namespace

const Sprite& SpriteFactory::Bake(const std::string& key, vec2 extentMin, vec2 extentMax, float ppu,
                                  const std::function<vec4(vec2)>& color) {
    assert(ppu > 0.0f);
    // The key alone decides whether `color` runs, so it must tell apart whatever changes the
    // picture, extents and ppu included.
    return SpriteLibrary::Get().GetOrBake(key, [&](Sprite& s) {
        Fill(s, key, extentMin, extentMax, ppu, [&color](vec2 p, uint8_t* out) {
            const vec4 c = color(p);
            for (int i = 0; i < 4; ++i) out[i] = ToByte(c[i]);
        });
    });
}

const Sprite& SpriteFactory::BakeDistance(const std::string& key, vec2 extentMin, vec2 extentMax,
                                          float ppu, const std::function<float(vec2)>& distance) {
    assert(ppu > 0.0f);
    return SpriteLibrary::Get().GetOrBake(key, [&](Sprite& s) {
        Fill(s, key, extentMin, extentMax, ppu, [&distance, ppu](vec2 p, uint8_t* out) {
            // One pixel of anti-aliased edge.
            const float coverage = glm::clamp(0.5f - distance(p) * ppu, 0.0f, 1.0f);
            // Colour stays white even where alpha is 0, and only alpha carries the shape: an edge
            // through the pixel centre gives coverage 0.5, half a pixel inside gives 1 and half a
            // pixel outside gives 0.
            out[0] = out[1] = out[2] = 255;
            out[3] = ToByte(coverage);
        });
    });
}

const Sprite& SpriteFactory::Circle(float radius, float ppu) {
    return BakeDistance("circle r" + Num(radius) + " p" + Num(ppu), vec2(-radius), vec2(radius),
                        ppu, [radius](vec2 p) { return glm::length(p) - radius; });
}

const Sprite& SpriteFactory::Ring(float radius, float width, float ppu) {
    // Half the stroke lies outside `radius`, so the picture must reach that far.
    const float outer = radius + width / 2;
    return BakeDistance(
        "ring r" + Num(radius) + " w" + Num(width) + " p" + Num(ppu), vec2(-outer), vec2(outer),
        ppu, [radius, width](vec2 p) { return std::fabs(glm::length(p) - radius) - width / 2; });
}

const Sprite& SpriteFactory::RegularPolygon(int sides, float radius, float rotation, float ppu) {
    assert(sides >= 3);
    const auto pts = RegularPoints(sides, radius, rotation);
    vec2 lo, hi;
    Bounds(pts, 0.0f, lo, hi);
    return BakeDistance("ngon " + std::to_string(sides) + " r" + Num(radius) + " a" +
                            Num(rotation) + " p" + Num(ppu),
                        lo, hi, ppu, [pts](vec2 p) { return PolygonDistance(p, pts); });
}

const Sprite& SpriteFactory::RegularPolygonOutline(int sides, float radius, float width,
                                                   float rotation, float ppu) {
    assert(sides >= 3);
    const auto pts = RegularPoints(sides, radius, rotation);
    vec2 lo, hi;
    // Grown by half the stroke, which is enough at the corners too, because distance to a point
    // rounds them.
    Bounds(pts, width / 2, lo, hi);
    return BakeDistance("ngon-outline " + std::to_string(sides) + " r" + Num(radius) + " w" +
                            Num(width) + " a" + Num(rotation) + " p" + Num(ppu),
                        lo, hi, ppu, [pts, width](vec2 p) {
                            // Dropping the sign measures from the edge on both sides, which turns
                            // the filled shape into a band of `width`.
                            return std::fabs(PolygonDistance(p, pts)) - width / 2;
                        });
}

const Sprite& SpriteFactory::Polygon(const std::vector<vec2>& points, float ppu) {
    assert(points.size() >= 3);
    vec2 lo, hi;
    Bounds(points, 0.0f, lo, hi);
    return BakeDistance("polygon " + PointsKey(points) + " p" + Num(ppu), lo, hi, ppu,
                        [points](vec2 p) { return PolygonDistance(p, points); });
}

const Sprite& SpriteFactory::RoundedRect(vec2 size, float cornerRadius, float ppu) {
    const vec2 half = size / 2.0f;
    // Held to half the shorter side: 4 x 1 with a corner of 2 becomes 0.5, a capsule. The key uses
    // the held value, so equal pictures share one sprite.
    const float r = std::min({cornerRadius, half.x, half.y});
    return BakeDistance(
        "rrect " + Num(size.x) + "x" + Num(size.y) + " r" + Num(r) + " p" + Num(ppu), -half, half,
        ppu, [half, r](vec2 p) {
            // Folds p into one quadrant and measures from the centre of the corner arc. With half
            // (2,1) and r 0.5, p = (3,0) gives q = (1.5,-0.5), so 1.5 + 0 - 0.5 = 1, the true
            // distance to the right side.
            const vec2 q = glm::abs(p) - half + vec2(r);
            return glm::length(glm::max(q, vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - r;
        });
}

const Sprite& SpriteFactory::Stroke(const std::vector<vec2>& points, float width, bool closed,
                                    float ppu) {
    assert(points.size() >= 2);
    vec2 lo, hi;
    Bounds(points, width / 2, lo, hi);
    // Past `reach` from the line a pixel is bare whichever segment is nearest, so only the
    // segments whose grown boxes hold the pixel are measured.
    const float reach = width / 2 + 1.0f / ppu;
    struct Segment {
        vec2 a, b, lo, hi;
    };
    std::vector<Segment> segments;
    // A closed line has one more segment, from the last point back to the first, which the modulo
    // below supplies.
    const size_t count = closed ? points.size() : points.size() - 1;
    for (size_t i = 0; i < count; ++i) {
        const vec2 a = points[i];
        const vec2 b = points[(i + 1) % points.size()];
        segments.push_back({a, b, glm::min(a, b) - vec2(reach), glm::max(a, b) + vec2(reach)});
    }
    return BakeDistance(
        "stroke " + PointsKey(points) + " w" + Num(width) + (closed ? " c" : "") + " p" + Num(ppu),
        lo, hi, ppu, [segments, width, reach](vec2 p) {
            float d = 1e30f;
            for (const Segment& s : segments) {
                if (p.x < s.lo.x || p.y < s.lo.y || p.x > s.hi.x || p.y > s.hi.y) continue;
                d = std::min(d, SegmentDistance(p, s.a, s.b));
            }
            // When no box holds p, `d` is still huge; `reach` then leaves a distance of one pixel,
            // which BakeDistance turns into zero coverage.
            return std::min(d, reach) - width / 2;
        });
}

const Sprite& SpriteFactory::Glow(float radius, float falloff, float ppu) {
    return Bake("glow r" + Num(radius) + " f" + Num(falloff) + " p" + Num(ppu), vec2(-radius),
                vec2(radius), ppu, [radius, falloff](vec2 p) {
                    // 1 at the centre and 0 from `radius` outwards; halfway out, a falloff of 2
                    // gives alpha 0.25.
                    const float t = glm::clamp(1.0f - glm::length(p) / radius, 0.0f, 1.0f);
                    return vec4(1.0f, 1.0f, 1.0f, std::pow(t, falloff));
                });
}

// Affects later bakes only; sprites already in the library stay as they are.
void SpriteFactory::SetCacheFolder(std::string folder) {
    std::lock_guard lock(g_cacheMutex);
    g_cacheFolder = std::move(folder);
}

const Sprite& SpriteFactory::White() {
    return SpriteLibrary::Get().GetOrBake("white", [](Sprite& s) {
        // Filled directly instead of through Fill, so there is no bare padding and the square is
        // opaque to its edges; 4 pixels at 4 per unit make one world unit.
        s.pixels = PixelBuffer(4, 4);
        std::fill(s.pixels.rgba.begin(), s.pixels.rgba.end(), uint8_t{255});
        s.pixelsPerUnit = 4.0f;
        s.pivot = vec2(0.5f);
    });
}

bool SpriteFactory::DecodeCached(std::string_view bytes, uint64_t hash, PixelBuffer& pixels) {
    if (pixels.width <= 0 || pixels.height <= 0 ||
        bytes.size() != CachedSize(pixels.width, pixels.height)) {
        return false;
    }
    const char* p = bytes.data();
    auto get = [&p](void* out, size_t n) {
        std::memcpy(out, p, n);
        p += n;
    };
    char magic[sizeof kMagic];
    uint64_t storedHash = 0, sum = 0;
    int32_t w = 0, h = 0;
    get(magic, sizeof magic);
    get(&storedHash, sizeof storedHash);
    get(&w, sizeof w);
    get(&h, sizeof h);
    if (std::memcmp(magic, kMagic, sizeof magic) != 0 || storedHash != hash || w != pixels.width ||
        h != pixels.height) {
        return false;
    }
    std::vector<uint8_t> rgba(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    get(rgba.data(), rgba.size());
    get(&sum, sizeof sum);
    if (CacheChecksum(rgba.data(), rgba.size()) != (sum ^ hash)) return false;
    pixels.rgba = std::move(rgba);
    return true;
}

}  // namespace platform
