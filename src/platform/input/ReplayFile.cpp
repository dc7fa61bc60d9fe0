#include "platform/input/ReplayFile.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/StateHasher.h"
#include "platform/store/AtomicFile.h"
#include "platform/store/PosixSaveFileSystem.h"

namespace platform {
namespace {

constexpr const char* kMagic = "soul-arcade replay";
// Must agree with the button count in Input.cpp, whose arrays are indexed by decoded button ids.
constexpr int kButtons = 3;
constexpr int kMaxFingerId = 1024;
constexpr size_t kMaxToken = 256;

// Copies the bits instead of converting the number: 1.0f gives 3f800000. memcpy avoids the
// undefined behaviour of a pointer cast.
uint32_t Bits(float v) {
    uint32_t b = 0;
    std::memcpy(&b, &v, sizeof b);
    return b;
}

float FromBits(uint32_t b) {
    float v = 0;
    std::memcpy(&v, &b, sizeof v);
    return v;
}

std::string Hex32(uint32_t v) {
    char t[9];
    std::snprintf(t, sizeof t, "%08x", v);
    return t;
}

uint64_t Checksum(std::string_view bytes) {
    StateHash h;
    h.Add(bytes.data(), bytes.size());
    return h.value();
}

/// A name or value kept on one line as one word.
bool IsWord(const std::string& s) {
    if (s.empty() || s.size() > kMaxToken) return false;
    for (const char c : s) {
        // Spaces and newlines separate fields, so neither may occur in a word. The cast keeps
        // bytes above 0x7f, as in UTF-8 names, from counting as negative and being rejected.
        if (static_cast<unsigned char>(c) <= ' ' || c == 0x7f) return false;
    }
    return true;
}

template <typename T>
bool Whole(std::string_view text, T& value, int base = 10) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value, base);
    return !text.empty() && ec == std::errc() && ptr == end;
}

bool FloatBits(std::string_view text, float& v) {
    uint32_t b = 0;
    // Exactly eight digits, as Hex32 writes them; infinities and NaN are refused below, so later
    // range comparisons on the value are meaningful.
    if (text.size() != 8 || !Whole(text, b, 16)) return false;
    v = FromBits(b);
    return std::isfinite(v);
}

// Gives one piece more than there are separators, so even an empty line yields one empty piece and
// the first element can be read unchecked. The pieces are views into the caller's text, which must
// outlive them.
std::vector<std::string_view> Split(std::string_view line, char sep) {
    std::vector<std::string_view> out;
    size_t start = 0;
    while (true) {
        const size_t at = line.find(sep, start);
        out.push_back(line.substr(start, at - start));
        if (at == std::string_view::npos) return out;
        start = at + 1;
    }
}

// Six fields joined by colons; a TouchDown of finger 2 at (1, 0) starts with
// 0:2:3f800000:00000000. Type and key are stored as enum numbers, so reordering either enum
// changes what existing files mean.
std::string EncodeEvent(const InputEvent& e) {
    return std::to_string(static_cast<int>(e.type)) + ":" + std::to_string(e.id) + ":" +
           Hex32(Bits(e.pos.x)) + ":" + Hex32(Bits(e.pos.y)) + ":" +
           std::to_string(static_cast<int>(e.key)) + ":" + (e.down ? "1" : "0");
}

bool DecodeEvent(std::string_view text, InputEvent& e) {
    const auto f = Split(text, ':');
    int type = 0, key = 0, down = 0;
    if (f.size() != 6 || !Whole(f[0], type) || !Whole(f[1], e.id) || !FloatBits(f[2], e.pos.x) ||
        !FloatBits(f[3], e.pos.y) || !Whole(f[4], key) || !Whole(f[5], down))
        return false;
    // Type and key are checked as plain integers before the casts, since Input uses the key as an
    // array index.
    if (type < 0 || type > static_cast<int>(InputEvent::Type::ReleaseAll)) return false;
    if (key < 0 || key >= static_cast<int>(Key::Count) || (down != 0 && down != 1)) return false;
    e.type = static_cast<InputEvent::Type>(type);
    e.key = static_cast<Key>(key);
    e.down = down == 1;
    // Button ids index arrays of three, so they stop at 2; other events share the wider finger
    // limit.
    const int idLimit = e.type == InputEvent::Type::Button ? kButtons - 1 : kMaxFingerId;
    return e.id >= 0 && e.id <= idLimit;
}

}  // namespace

// Version, scene and settings are written unescaped, so each must satisfy IsWord for Decode to
// accept the result.
std::string ReplayFile::Encode(const Replay& r) {
    std::ostringstream out;
    out << kMagic << ' ' << kFormat << '\n';
    out << "version " << r.version << '\n';
    out << "scene " << r.scene << '\n';
    out << "seed " << r.seed << '\n';
    for (const auto& [name, value] : r.settings) out << "set " << name << ' ' << value << '\n';
    out << "frames " << r.frames.size() << '\n';
    // A frame line is its time (or "=" for the last one's) and its events; a run of frames
    // with the last time and no input is one "=*N" line.
    uint32_t lastDt = 0;
    bool haveDt = false;
    size_t quiet = 0;
    auto flushQuiet = [&] {
        if (quiet == 1) out << "=\n";
        if (quiet > 1) out << "=*" << quiet << '\n';
        quiet = 0;
    };
    for (const ReplayFrame& f : r.frames) {
        const uint32_t dt = Bits(f.dt);
        // Compares bits, so "=" stands only for an identical time. The first frame is never "same"
        // and always spells its time out.
        const bool same = haveDt && dt == lastDt;
        if (same && f.events.empty()) {
            ++quiet;
            continue;
        }
        // Pending quiet frames precede this one, so they are written first. Four frames of equal
        // time with input only in the last become the time, "=*2", then "=" with the events.
        flushQuiet();
        out << (same ? "=" : Hex32(dt));
        for (const InputEvent& e : f.events) out << ' ' << EncodeEvent(e);
        out << '\n';
        lastDt = dt;
        haveDt = true;
    }
    flushQuiet();
    out << "hash " << StateHash::Hex(r.hash) << '\n';
    std::string text = out.str();
    // The sum covers the text up to and including the newline after the hash line; the check line
    // cannot cover itself.
    text += "check " + StateHash::Hex(Checksum(text)) + "\n";
    return text;
}

std::optional<Replay> ReplayFile::Decode(const std::string& text, const std::string& gameVersion,
                                         std::string& why) {
    std::vector<std::string_view> lines = Split(text, '\n');
    const std::string magic = std::string(kMagic) + ' ';
    if (lines.empty() || lines[0].rfind(magic, 0) != 0) {
        why = "not a replay file";
        return std::nullopt;
    }
    int format = 0;
    if (!Whole(lines[0].substr(magic.size()), format)) {
        why = "not a replay file";
        return std::nullopt;
    }
    // Tested before the layout and checksum, so a file of another format is reported as such and
    // not as damaged.
    if (format != kFormat) {
        why = "replay format " + std::to_string(format) + " is not one this game reads (it reads " +
              std::to_string(kFormat) + ")";
        return std::nullopt;
    }
    // The file ends in "check <hash>\n": the split leaves an empty last piece.
    if (lines.size() < 3 || !lines.back().empty() ||
        lines[lines.size() - 2].rfind("check ", 0) != 0) {
        why = "the replay is cut short (its end is missing)";
        return std::nullopt;
    }
    const std::string_view checkLine = lines[lines.size() - 2];
    // Drops the check line and its newline: with 16 digits that is 6 + 16 + 1 = 23 bytes, leaving
    // exactly what Encode summed.
    const size_t body = text.size() - checkLine.size() - 1;
    uint64_t check = 0;
    if (!Whole(checkLine.substr(6), check, 16) || check != Checksum({text.data(), body})) {
        why = "the replay is damaged or was edited (its check does not match)";
        return std::nullopt;
    }
    // Removes the check line and the empty last piece, so the hash line has to be the final one.
    lines.resize(lines.size() - 2);

    Replay r;
    size_t at = 1;
    auto bad = [&why, &at](const std::string& what) {
        why = "replay line " + std::to_string(at + 1) + ": " + what;
        return std::nullopt;
    };
    // Moves the cursor only when the name matches. That lets the settings loop stop at the first
    // line that is not a "set" and leave it for the frame count.
    auto field = [&](const char* name) -> std::optional<std::string_view> {
        const std::string head = std::string(name) + ' ';
        if (at >= lines.size() || lines[at].rfind(head, 0) != 0) return std::nullopt;
        return lines[at++].substr(head.size());
    };
    const auto version = field("version");
    // The version is shown when it differs, so it must be one plain word.
    if (!version || !IsWord(std::string(*version))) return bad("expected the game's version");
    r.version = std::string(*version);
    if (r.version != gameVersion) {
        why =
            "the replay was recorded by version " + r.version + "; this is version " + gameVersion;
        return std::nullopt;
    }
    const auto scene = field("scene");
    if (!scene || !IsWord(std::string(*scene))) return bad("expected the scene");
    r.scene = std::string(*scene);
    const auto seed = field("seed");
    if (!seed || !Whole(*seed, r.seed)) return bad("expected the seed");
    while (const auto set = field("set")) {
        const auto parts = Split(*set, ' ');
        if (parts.size() != 2 || !IsWord(std::string(parts[0])) || !IsWord(std::string(parts[1])))
            return bad("a setting is a name and a value");
        r.settings.emplace_back(parts[0], parts[1]);
    }
    size_t frames = 0;
    const auto count = field("frames");
    if (!count || !Whole(*count, frames)) return bad("expected the frame count");
    // Comes before the reserve, which would otherwise allocate for whatever count the text names.
    if (frames > kMaxFrames) return bad("more frames than a replay may hold");
    r.frames.reserve(frames);
    float dt = 0.0f;
    bool haveDt = false;
    for (; at < lines.size() && lines[at].rfind("hash ", 0) != 0; ++at) {
        const std::string_view line = lines[at];
        if (line.rfind("=*", 0) == 0) {
            size_t n = 0;
            // The frame list never outgrows `frames`, so the subtraction cannot wrap: with 10
            // declared and 7 read, a run may be at most 3. Adding n instead could overflow.
            if (!haveDt || !Whole(line.substr(2), n) || n == 0 || n > frames - r.frames.size())
                return bad("a bad run of quiet frames");
            r.frames.insert(r.frames.end(), n, ReplayFrame{dt, {}});
            continue;
        }
        const auto tokens = Split(line, ' ');
        // "=" leaves dt as the previous line set it; otherwise FloatBits stores the new time there
        // for this frame and any repeats.
        if (tokens[0] == "=") {
            if (!haveDt) return bad("a frame repeats a time before any was given");
        } else if (!FloatBits(tokens[0], dt) || dt < 0.0f || dt > kMaxFrameTime) {
            return bad("a bad frame time");
        }
        haveDt = true;
        if (r.frames.size() == frames) return bad("more frames than the count says");
        // The first token is the time, so the remaining ones are the events.
        if (tokens.size() - 1 > kMaxEventsPerFrame) return bad("too many events in one frame");
        ReplayFrame f{dt, {}};
        for (size_t i = 1; i < tokens.size(); ++i) {
            InputEvent e;
            if (!DecodeEvent(tokens[i], e)) return bad("a bad input event");
            f.events.push_back(e);
        }
        r.frames.push_back(std::move(f));
    }
    if (r.frames.size() != frames) return bad("fewer frames than the count says");
    const auto hash = field("hash");
    if (!hash || hash->size() != 16 || !Whole(*hash, r.hash, 16)) return bad("expected the hash");
    if (at != lines.size()) return bad("unexpected text after the hash");
    return r;
}

bool ReplayFile::Write(const std::string& path, const Replay& replay, std::string& why) {
    PosixSaveFileSystem fs;
    return Write(fs, path, replay, why);
}

bool ReplayFile::Write(SaveFileSystem& fs, const std::string& path, const Replay& replay,
                       std::string& why) {
    const IoStatus status = WriteAtomically(fs, path, Encode(replay));
    if (status.ok()) return true;
    why = status.what;
    return false;
}

std::optional<Replay> ReplayFile::Read(const std::string& path, const std::string& gameVersion,
                                       std::string& why) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        why = ec ? ec.message() : "not a file";
        // Replaces the message above, so a missing path reads the same however the first test
        // reported it.
        if (!std::filesystem::exists(path, ec)) why = "no such file";
        return std::nullopt;
    }
    const auto size = std::filesystem::file_size(path, ec);
    // The size is limited before a buffer of that size is allocated.
    if (ec || size > kMaxBytes) {
        why = ec ? ec.message() : "too large to be a replay";
        return std::nullopt;
    }
    // Binary mode keeps newline translation from changing the bytes the checksum covers.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        why = std::strerror(errno);
        return std::nullopt;
    }
    std::string text(static_cast<size_t>(size), '\0');
    in.read(text.data(), static_cast<std::streamsize>(size));
    // If fewer bytes arrived than the size promised, the padding is cut off and Decode judges what
    // was really read.
    text.resize(static_cast<size_t>(in.gcount()));
    return Decode(text, gameVersion, why);
}

}  // namespace platform
