/*
 * Turns text into textured quads. Fontconfig locates the font files, SDL_ttf opens them per size
 * and style, and glyphs are rendered on first use into atlas pages that live as sprites in the
 * SpriteLibrary. Measure and Layout share one path: decode UTF-8 to codepoints, split them into
 * lines, then add up advances and kerning, so measured and placed text agree. The faces and glyphs
 * are cached in a single Library reached through Lib().
 */
#include "platform/render/Fonts.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <map>
#include <memory>
#include <unordered_map>

#include "platform/core/Errors.h"
#include "platform/render/SpriteLibrary.h"

namespace platform {
namespace {

constexpr int kAtlasSize = 512;
constexpr int kMinPixelSize = 4;
constexpr int kMaxPixelSize = 256;

// A glyph without pixels, such as the space, has a null `atlas` but still moves the pen by
// `advance`.
struct Glyph {
    const Sprite* atlas = nullptr;
    int x = 0, y = 0, w = 0, h = 0;  // in the atlas
    int left = 0;                    // pixels from the pen to the bitmap's left edge
    int advance = 0;
};

// One font at one size and style. `page` is the atlas page being filled, with `penX`, `penY` as
// the next free spot and `rowH` as the tallest glyph in the current row. Glyphs hold plain
// pointers to their pages, older ones included, so those sprites must stay at their addresses.
struct Face {
    TTF_Font* font = nullptr;
    int ascent = 0;
    int height = 0;
    int lineSkip = 0;
    std::unordered_map<uint32_t, Glyph> glyphs;
    Sprite* page = nullptr;
    int pages = 0;
    int penX = 0, penY = 0, rowH = 0;
    std::string keyPrefix;
};

class Library {
  public:
    // The fonts have to be closed before SDL_ttf shuts down.
    ~Library() {
        for (auto& [key, face] : faces_) TTF_CloseFont(face->font);
        if (ttfStarted_) TTF_Quit();
        if (fcStarted_) FcFini();
    }

    void Init() {
        // A filled path marks the search as done. It also stops the recursion when FaceFor, called
        // at the end, comes back here through path().
        if (!paths_[0].empty()) return;
        if (!ttfStarted_) {
            if (TTF_Init() != 0)
                throw ContentError(std::string("cannot start SDL_ttf: ") + TTF_GetError());
            // Remembered separately from the paths, so a retry after a failed font search does not
            // start SDL_ttf twice.
            ttfStarted_ = true;
        }
        paths_[0] = Find("DejaVu Sans:style=Book");
        paths_[1] = Find("DejaVu Sans:style=Bold");
        // Without a bold file, bold text is drawn with the regular one.
        if (paths_[1].empty()) paths_[1] = paths_[0];
        if (paths_[0].empty()) {
            throw ContentError(
                "no system font found through fontconfig (install fonts-dejavu-core)");
        }
        // Opening one size proves the file is a font SDL_ttf can read.
        FaceFor(16, FontStyle::Normal);
    }

    const std::string& path(FontStyle s) {
        Init();
        return paths_[s == FontStyle::Bold ? 1 : 0];
    }

    Face& FaceFor(int pixelSize, FontStyle style) {
        pixelSize = std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize);
        // Size and style packed into one number: 16 normal is 32, 16 bold is 33. Clamping comes
        // first, so sizes 1 to 4 share a face.
        const int key = pixelSize * 2 + (style == FontStyle::Bold ? 1 : 0);
        if (auto it = faces_.find(key); it != faces_.end()) return *it->second;
        const std::string& file = path(style);
        auto face = std::make_unique<Face>();
        face->font = TTF_OpenFont(file.c_str(), pixelSize);
        if (!face->font) {
            throw ContentError("cannot open font '" + file + "': " + TTF_GetError());
        }
        face->ascent = TTF_FontAscent(face->font);
        face->height = TTF_FontHeight(face->font);
        face->lineSkip = TTF_FontLineSkip(face->font);
        face->keyPrefix = "font " + std::to_string(key) + " page ";
        Face& ref = *face;
        faces_.emplace(key, std::move(face));
        return ref;
    }

    const Glyph& GlyphFor(Face& f, uint32_t cp) {
        if (auto it = f.glyphs.find(cp); it != f.glyphs.end()) return it->second;
        Glyph g;
        int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
        if (TTF_GlyphMetrics32(f.font, cp, &minx, &maxx, &miny, &maxy, &advance) != 0) {
            // A codepoint without metrics is cached as a copy of '?', so the lookup fails once.
            // '?' itself does not recurse; it carries on with zero metrics.
            if (cp != '?') return f.glyphs[cp] = GlyphFor(f, '?');
        }
        g.advance = advance;
        SDL_Surface* raw =
            cp == ' ' ? nullptr
                      : TTF_RenderGlyph32_Blended(f.font, cp, SDL_Color{255, 255, 255, 255});
        if (raw) {
            // Fixes the byte order to R, G, B, A, which Place relies on when it reads alpha from
            // the fourth byte. If rendering or converting fails, the glyph stays blank but keeps
            // its advance.
            SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(raw);
            if (s) {
                Place(f, g, *s);
                // The bitmap starts at the pen unless the glyph reaches left of it: `minx` -2
                // gives -2, `minx` 3 gives 0.
                g.left = std::min(0, minx);
                SDL_FreeSurface(s);
            }
        }
        return f.glyphs[cp] = g;
    }

  private:
    std::string Find(const char* pattern) {
        if (!fcStarted_ && !FcInit()) return "";
        fcStarted_ = true;
        FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(pattern));
        if (!pat) return "";
        // Fontconfig needs both substitutions before matching. The match is the nearest font
        // installed, which may be another family.
        FcConfigSubstitute(nullptr, pat, FcMatchPattern);
        FcDefaultSubstitute(pat);
        FcResult result = FcResultNoMatch;
        FcPattern* match = FcFontMatch(nullptr, pat, &result);
        std::string out;
        FcChar8* file = nullptr;
        if (match && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file) {
            // The string belongs to `match`, so it is copied before the pattern is destroyed.
            out = reinterpret_cast<const char*>(file);
        }
        if (match) FcPatternDestroy(match);
        FcPatternDestroy(pat);
        return out;
    }

    /// Copies a rendered glyph into the face's atlas, opening a new page when full.
    void Place(Face& f, Glyph& g, SDL_Surface& s) {
        const int w = std::min(s.w, kAtlasSize), h = std::min(s.h, kAtlasSize);
        // Starts a new row when the glyph and its one-texel gap do not fit. With `penY` 1 and
        // `rowH` 18 the next row begins at 20. The gap keeps filtering from picking up a
        // neighbour.
        if (!f.page || f.penX + w + 1 > kAtlasSize) {
            f.penX = 1;
            f.penY += f.rowH + 1;
            f.rowH = 0;
        }
        if (!f.page || f.penY + h + 1 > kAtlasSize) {
            // The page number makes a fresh key, such as "font 32 page 1", so glyphs on earlier
            // pages keep their pixels.
            f.page = &SpriteLibrary::Get().Mutable(f.keyPrefix + std::to_string(f.pages++));
            f.page->pixels = PixelBuffer(kAtlasSize, kAtlasSize);
            f.page->pixelsPerUnit = 1.0f;
            f.penX = 1;
            f.penY = 1;
            f.rowH = 0;
        }
        SDL_LockSurface(&s);
        for (int y = 0; y < h; ++y) {
            // Rows are stepped by `pitch`, which may be larger than the width times 4.
            const auto* src = static_cast<const uint8_t*>(s.pixels) + y * s.pitch;
            for (int x = 0; x < w; ++x) {
                uint8_t* d = f.page->pixels.at(f.penX + x, f.penY + y);
                // White with the coverage in alpha, so one atlas serves text of any colour.
                d[0] = d[1] = d[2] = 255;
                d[3] = src[x * 4 + 3];
            }
        }
        SDL_UnlockSurface(&s);
        g.atlas = f.page;
        g.x = f.penX;
        g.y = f.penY;
        g.w = w;
        g.h = h;
        f.penX += w + 1;
        f.rowH = std::max(f.rowH, h);
        ++f.page->revision;
    }

    std::map<int, std::unique_ptr<Face>> faces_;
    std::string paths_[2];
    bool ttfStarted_ = false;
    bool fcStarted_ = false;
};

Library& Lib() {
    static Library lib;
    return lib;
}

// Reads one UTF-8 sequence and moves `i` past it; `i` must be inside the string. The lead byte
// sets how many bytes follow: C3 A9 gives 3, then 3 * 64 + 41 = 233. Text cut off in mid-sequence
// ends the loop early.
uint32_t NextCodepoint(const std::string& s, size_t& i) {
    const auto c = static_cast<unsigned char>(s[i++]);
    if (c < 0x80) return c;
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    uint32_t cp = c & (0x3F >> extra);
    for (; extra > 0 && i < s.size(); --extra) {
        cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
    }
    return cp;
}

std::vector<uint32_t> Decode(const std::string& s) {
    std::vector<uint32_t> out;
    for (size_t i = 0; i < s.size();) out.push_back(NextCodepoint(s, i));
    return out;
}

// Width of [a, b) in pixels, 0 when empty. Kerning counts between pairs inside the range, so a
// wrapped line owes nothing to the text before it.
int Advance(Face& f, const std::vector<uint32_t>& cps, size_t a, size_t b) {
    int w = 0;
    for (size_t i = a; i < b; ++i) {
        w += Lib().GlyphFor(f, cps[i]).advance;
        if (i > a) w += TTF_GetFontKerningSizeGlyphs32(f.font, cps[i - 1], cps[i]);
    }
    return w;
}

/// Splits into lines [begin, end) of codepoints, at '\n' and, when wrapping, at spaces.
std::vector<std::pair<size_t, size_t>> Lines(Face& f, const std::vector<uint32_t>& cps,
                                             float wrapWidth) {
    std::vector<std::pair<size_t, size_t>> lines;
    size_t start = 0;
    // `<=` gives empty text one empty line, and a trailing '\n' one more: "a\n" yields [0, 1) and
    // [2, 2).
    while (start <= cps.size()) {
        size_t end = start;
        while (end < cps.size() && cps[end] != '\n') ++end;
        size_t lineStart = start;
        if (wrapWidth > 0.0f) {
            size_t lastSpace = SIZE_MAX;
            for (size_t i = lineStart; i < end; ++i) {
                if (cps[i] == ' ') lastSpace = i;
                // Breaks at the last space and drops it. With 10-pixel characters and a width of
                // 35, "aa bb" overflows at the first b and becomes [0, 2) and [3, 5). A word wider
                // than the limit stays whole, and a leading space is no break, which would leave
                // an empty line.
                if (Advance(f, cps, lineStart, i + 1) > wrapWidth && lastSpace != SIZE_MAX &&
                    lastSpace > lineStart) {
                    lines.emplace_back(lineStart, lastSpace);
                    lineStart = lastSpace + 1;
                    lastSpace = SIZE_MAX;
                }
            }
        }
        lines.emplace_back(lineStart, end);
        start = end + 1;
    }
    return lines;
}

}  // namespace

void Fonts::Init() {
    Lib().Init();
}

const std::string& Fonts::fontPath(FontStyle style) {
    return Lib().path(style);
}

int Fonts::lineHeight(int pixelSize, FontStyle style) {
    return Lib().FaceFor(pixelSize, style).lineSkip;
}

vec2 Fonts::Measure(const std::string& text, int pixelSize, FontStyle style, float wrapWidth) {
    Face& f = Lib().FaceFor(pixelSize, style);
    const auto cps = Decode(text);
    const auto lines = Lines(f, cps, wrapWidth);
    int w = 0;
    for (auto [a, b] : lines) w = std::max(w, Advance(f, cps, a, b));
    // The last line counts its full height, the others their spacing: three lines with skip 20 and
    // height 18 make 58.
    const int h = f.lineSkip * (static_cast<int>(lines.size()) - 1) + f.height;
    return vec2(w, h);
}

// Appends to `out` without clearing it. Quads are in pixels with y up from the box's bottom-left
// corner.
void Fonts::Layout(const std::string& text, int pixelSize, FontStyle style, vec2 box,
                   TextAnchor anchor, bool wrap, std::vector<GlyphQuad>& out) {
    Face& f = Lib().FaceFor(pixelSize, style);
    const auto cps = Decode(text);
    const auto lines = Lines(f, cps, wrap ? box.x : 0.0f);
    const int a = static_cast<int>(anchor);
    // Relies on TextAnchor listing three anchors per row, upper row first: 5 gives column 2, row
    // 1.
    const int col = a % 3, row = a / 3;  // 0 left/upper, 1 centre/middle, 2 right/lower
    const float total =
        static_cast<float>(f.lineSkip * (static_cast<int>(lines.size()) - 1) + f.height);
    // The top of the first line. In a box 100 high, text 40 high starts at 100, 70 or 40; the last
    // puts its bottom at 0.
    float top = row == 0 ? box.y : row == 1 ? (box.y + total) / 2 : total;
    for (auto [begin, end] : lines) {
        const float width = static_cast<float>(Advance(f, cps, begin, end));
        float pen = col == 0 ? 0.0f : col == 1 ? (box.x - width) / 2 : box.x - width;
        // Advances and kerning are whole pixels, so rounding the start once keeps the whole line
        // on the pixel grid.
        pen = std::round(pen);
        const float lineTop = std::round(top);
        for (size_t i = begin; i < end; ++i) {
            if (i > begin)
                pen +=
                    static_cast<float>(TTF_GetFontKerningSizeGlyphs32(f.font, cps[i - 1], cps[i]));
            const Glyph& g = Lib().GlyphFor(f, cps[i]);
            if (g.atlas) {
                const float x0 = pen + g.left;
                GlyphQuad q;
                q.min = vec2(x0, lineTop - g.h);
                q.max = vec2(x0 + g.w, lineTop);
                q.uvMin = vec2(g.x, g.y) / static_cast<float>(kAtlasSize);
                q.uvMax = vec2(g.x + g.w, g.y + g.h) / static_cast<float>(kAtlasSize);
                q.atlas = g.atlas;
                out.push_back(q);
            }
            pen += g.advance;
        }
        top -= f.lineSkip;
    }
}

}  // namespace platform
