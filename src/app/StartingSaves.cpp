#include "app/StartingSaves.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <iterator>

#include "platform/core/Debug.h"
#include "platform/store/SaveFileStore.h"
#include "state/StatsHolder.h"

namespace soul {
namespace {

using platform::SaveValue;

// "save:Stats.es3 3" opens a file of three values; "Stats.es3:hudType s:buttons" is one.
constexpr const char* kFilePrefix = "save:";
// Replay tokens are at most 256 bytes; a longer value is left out (no game value comes near).
constexpr size_t kMaxEncoded = 240;

// A replay token holds no blanks or controls: those bytes, and '%' itself, go as %XX.
std::string Escape(const std::string& s) {
    // For example, "a b%" becomes "a%20b%25".
    std::string out;
    for (const char c : s) {
        // Where char is signed, bytes from 0x80 up would be negative and pass the test for blanks;
        // as unsigned they are copied unchanged.
        const auto u = static_cast<unsigned char>(c);
        if (u <= ' ' || u == 0x7f || c == '%') {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", u);
            out += hex;
        } else {
            out += c;
        }
    }
    return out;
}

// On failure out may hold the part decoded so far.
bool Unescape(std::string_view s, std::string& out) {
    out.clear();
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '%') {
            out += s[i];
            continue;
        }
        unsigned value = 0;
        // Two characters must follow the '%': in "%4", i is 0 and the size is 2, so it is refused.
        if (i + 2 >= s.size()) return false;
        const auto [end, ec] = std::from_chars(s.data() + i + 1, s.data() + i + 3, value, 16);
        // from_chars stops quietly at a character that is no hex digit: "%4g" yields 4 but ends
        // one short, which the end check catches.
        if (ec != std::errc() || end != s.data() + i + 3) return false;
        out += static_cast<char>(value);
        // Skips the two digits; the loop's own step passes the '%'.
        i += 2;
    }
    return true;
}

// The cases follow the order of SaveValue's alternatives: int, bool, float, then string.
// Reordering that type without changing these would make std::get throw.
std::string Encode(const SaveValue& v) {
    switch (v.index()) {
        case 0:
            return "i:" + std::to_string(std::get<int>(v));
        case 1:
            return std::get<bool>(v) ? "b:1" : "b:0";
        case 2: {
            char text[32];
            // Nine significant digits bring every float back exactly.
            std::snprintf(text, sizeof text, "f:%.9g", static_cast<double>(std::get<float>(v)));
            return text;
        }
        default:
            return "s:" + Escape(std::get<std::string>(v));
    }
}

// Takes a value only when its whole body parses, so "i:12x" fails. Out is left alone on failure.
bool Decode(std::string_view text, SaveValue& out) {
    if (text.size() < 2 || text[1] != ':') return false;
    const std::string_view body = text.substr(2);
    const char* first = body.data();
    const char* last = body.data() + body.size();
    switch (text[0]) {
        case 'i': {
            int n = 0;
            const auto [end, ec] = std::from_chars(first, last, n);
            if (ec != std::errc() || end != last) return false;
            out = n;
            return true;
        }
        case 'b':
            if (body != "0" && body != "1") return false;
            out = body == "1";
            return true;
        case 'f': {
            // strtof needs a terminating zero, which a string_view does not promise.
            const std::string copy(body);
            char* end = nullptr;
            const float f = std::strtof(copy.c_str(), &end);
            // For "f:" strtof leaves end at the start, which is also the end of the text, so
            // emptiness needs its own test.
            if (copy.empty() || end != copy.c_str() + copy.size()) return false;
            out = f;
            return true;
        }
        case 's': {
            // An empty body is valid here: "s:" is the empty string.
            std::string s;
            if (!Unescape(body, s)) return false;
            out = std::move(s);
            return true;
        }
        default:
            return false;
    }
}

}  // namespace

const std::vector<std::string>& StartingSaves::Files() {
    static const std::vector<std::string> files = [] {
        std::vector<std::string> all = {StatsHolder::kSettingsFile, StatsHolder::kArcadeFile,
                                        StatsHolder::kStoryFile};
        all.insert(all.end(), std::begin(StatsHolder::kSlotFiles),
                   std::end(StatsHolder::kSlotFiles));
        return all;
    }();
    return files;
}

StartingSaves::Settings StartingSaves::Capture() {
    Settings out;
    platform::SaveFileStore* store = platform::SaveFileStore::current();
    if (!store) return out;
    for (const std::string& file : Files()) {
        Settings values;
        for (const auto& [key, value] : store->Values(file)) {
            std::string name = file + ":" + Escape(key);
            std::string text = Encode(value);
            // Measured after escaping, which makes each escaped byte three long.
            if (name.size() > kMaxEncoded || text.size() > kMaxEncoded) {
                platform::Debug::LogWarning("the replay leaves out the saved '" + key + "' of '" +
                                            file + "': too long to carry");
                continue;
            }
            values.emplace_back(std::move(name), std::move(text));
        }
        // Written once the values are gathered, so the count excludes those left out. A file
        // without values still gets a header with 0, and Restore then empties it.
        out.emplace_back(kFilePrefix + file, std::to_string(values.size()));
        out.insert(out.end(), values.begin(), values.end());
    }
    return out;
}

// On failure files_ may hold the part read so far, so it should not be restored.
bool StartingSaves::Read(const Settings& settings, std::string& why) {
    files_.clear();
    size_t left = 0;  // values the open file still has to come
    for (const auto& [name, text] : settings) {
        if (name.rfind(kFilePrefix, 0) == 0) {
            if (left != 0) {
                why = "the replay's saved start is cut short";
                return false;
            }
            const std::string file = name.substr(std::string_view(kFilePrefix).size());
            bool known = false;
            for (const std::string& f : Files()) known |= f == file;
            // The count must be plain digits to the end: "3x" stops early and "-1" does not parse
            // as unsigned.
            const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), left);
            if (!known || ec != std::errc() || end != text.data() + text.size()) {
                why = "the replay's saved start names '" + name + " " + text + "'";
                return false;
            }
            files_.push_back({file, {}});
            continue;
        }
        // After a header with count 3, the next three entries must be that file's values; a fourth
        // that is no header is skipped. A nonzero left also means files_ has a last entry.
        if (left == 0) continue;  // a setting of some other kind
        const size_t colon = name.find(':');
        std::string key;
        SaveValue value;
        // Splits at the first colon, so a key may contain colons itself while a file name may not.
        if (colon == std::string::npos || name.substr(0, colon) != files_.back().name ||
            !Unescape(std::string_view(name).substr(colon + 1), key) || !Decode(text, value)) {
            why = "the replay's saved start has a bad value '" + name + " " + text + "'";
            return false;
        }
        files_.back().values[key] = std::move(value);
        --left;
    }
    if (left != 0) {
        why = "the replay's saved start is cut short";
        return false;
    }
    return true;
}

void StartingSaves::Restore() const {
    platform::SaveFileStore* store = platform::SaveFileStore::current();
    if (!store) return;
    for (const File& f : files_) {
        // Deleted first, so that values the replay does not list cannot linger. Files without a
        // header in the replay are left as they are.
        store->Delete(f.name);
        for (const auto& [key, value] : f.values) store->Store(f.name, key, value);
    }
}

}  // namespace soul
