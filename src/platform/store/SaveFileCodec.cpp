#include "platform/store/SaveFileCodec.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <vector>

#include <zlib.h>

namespace platform {
namespace {

using nlohmann::json;

// The first line, around the check's eight hex digits and the name of the checked object.
constexpr std::string_view kHeaderStart = "{\"version\":2,\"crc32\":\"";
constexpr std::string_view kValuesField = "values";
constexpr size_t kCheckDigits = 8;
constexpr size_t HeaderSize(std::string_view field) {
    return kHeaderStart.size() + kCheckDigits + 3 + field.size() + 4;  // ","field":{\n
}
constexpr size_t kHeaderSize = HeaderSize(kValuesField);
constexpr std::string_view kFooter = "\n}}\n";
constexpr std::string_view kSeparator = ",\n";
constexpr int kVersionWithoutCheck = 1;

std::string CheckOf(std::string_view payload) {
    // With Z_NULL, zlib returns the starting value that the next call continues from.
    uLong crc = crc32(0L, Z_NULL, 0);
    crc = crc32(crc, reinterpret_cast<const Bytef*>(payload.data()),
                static_cast<uInt>(payload.size()));
    char text[kCheckDigits + 1];
    // `uLong` can be 64 bits wide, hence the mask. Zero padding keeps the width at eight digits:
    // 0x1a2b becomes "00001a2b".
    std::snprintf(text, sizeof text, "%08lx", crc & 0xFFFFFFFFul);
    return text;
}

std::string Header(std::string_view field, const std::string& check) {
    return std::string(kHeaderStart) + check + "\",\"" + std::string(field) + "\":{\n";
}

// The shortest decimal that reads back as the same float, so files show 0.1, not
// 0.100000001490116.
double FloatForJson(float f) {
    char text[32];
    // `to_chars` writes no terminator, so one is added for `strtod`.
    const auto end = std::to_chars(text, text + sizeof text, f).ptr;
    *end = '\0';
    const double d = std::strtod(text, nullptr);
    // Near the float limits the short decimal lies just outside float range.
    const bool fits = std::fabs(d) <= std::numeric_limits<float>::max();
    // The largest float prints as 3.4028235e+38, slightly above its true value, and DecodeFloat
    // would refuse that. Such a value, or one that does not read back equal, is written as the
    // plain widened double.
    return fits && static_cast<float>(d) == f ? d : static_cast<double>(f);
}

bool DecodeInt(const json& v, SaveValue& out) {
    // The parser stores non-negative integers as unsigned. They are handled first because reading
    // 18446744073709551615 as int64_t would give -1 and pass the range test below.
    if (v.is_number_unsigned()) {
        const auto u = v.get<uint64_t>();
        if (u > static_cast<uint64_t>(std::numeric_limits<int>::max())) return false;
        out = static_cast<int>(u);
        return true;
    }
    // A number written with a fraction or exponent, such as 3.0, is not an integer here and is
    // refused.
    if (!v.is_number_integer()) return false;
    const auto i = v.get<int64_t>();
    if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max()) return false;
    out = static_cast<int>(i);
    return true;
}

bool DecodeFloat(const json& v, SaveValue& out) {
    if (!v.is_number()) return false;
    const double d = v.get<double>();
    // The range is tested on the double, since converting one outside float range is undefined.
    // Whole numbers are accepted, so 3 reads as 3.0f.
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return false;
    out = static_cast<float>(d);
    return true;
}

bool DecodeEntry(const json& entry, SaveValue& out, std::string& why) {
    // Exactly these two members are allowed. `contains` must run before `[]`, because on a const
    // object `[]` requires the key to exist.
    if (!entry.is_object() || entry.size() != 2 || !entry.contains("type") ||
        !entry.contains("value") || !entry["type"].is_string()) {
        why = "an entry is not {\"type\":..., \"value\":...}";
        return false;
    }
    const std::string& type = entry["type"].get_ref<const std::string&>();
    const json& v = entry["value"];
    bool ok = false;
    if (type == "int") {
        ok = DecodeInt(v, out);
    } else if (type == "float") {
        ok = DecodeFloat(v, out);
    } else if (type == "bool") {
        ok = v.is_boolean();
        if (ok) out = v.get<bool>();
    } else if (type == "string") {
        ok = v.is_string();
        if (ok) out = v.get<std::string>();
    } else {
        why = "unknown type '" + type + "'";
        return false;
    }
    if (!ok) why = "a value does not fit its type '" + type + "'";
    return ok;
}

}  // namespace

// `dump` escapes quotes and line breaks, so an entry stays on one line, but it throws on invalid
// UTF-8: keys and strings must be checked beforehand. Key "chapter" with the int 3 gives
// `"chapter":{"type":"int","value":3}`, 34 bytes.
std::string SaveFileCodec::EncodeEntry(const std::string& key, const SaveValue& value) {
    json entry = json::object();
    entry["type"] = TypeName(value.index());
    std::visit(
        [&entry](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, float>) {
                entry["value"] = FloatForJson(v);
            } else {
                entry["value"] = v;
            }
        },
        value);
    return json(key).dump() + ":" + entry.dump();
}

size_t SaveFileCodec::FileSize(size_t entryCount, size_t entryBytes) {
    // The test for more than one entry keeps `entryCount - 1` from wrapping at zero. Three entries
    // totalling 100 bytes give 43 + 100 + 4 + 4 = 151. This sum must stay in step with what Encode
    // writes.
    const size_t separators = entryCount > 1 ? (entryCount - 1) * kSeparator.size() : 0;
    return kHeaderSize + entryBytes + separators + kFooter.size();
}

std::string SaveFileCodec::Encode(const SaveValues& values) {
    std::vector<std::string> lines;
    for (const auto& [key, value] : values) lines.push_back(EncodeEntry(key, value));
    return Seal(kValuesField, lines);
}

std::string SaveFileCodec::Seal(std::string_view field, const std::vector<std::string>& lines) {
    std::string payload;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) payload += kSeparator;
        payload += lines[i];
    }
    payload += kFooter;
    return Header(field, CheckOf(payload)) + payload;
}

bool SaveFileCodec::SealMatches(std::string_view bytes, std::string_view field,
                                const nlohmann::json& stored) {
    if (!stored.is_string()) return false;
    const std::string& check = stored.get_ref<const std::string&>();
    const size_t headerSize = HeaderSize(field);
    if (check.size() != kCheckDigits || bytes.size() < headerSize) return false;
    return bytes.substr(0, headerSize) == Header(field, check) &&
           CheckOf(bytes.substr(headerSize)) == check;
}

const char* SaveFileCodec::TypeName(size_t typeIndex) {
    // The numbers are the positions of the alternatives in SaveValue; reordering those without
    // changing this switch would mislabel values in files.
    switch (typeIndex) {
        case 0:
            return "int";
        case 1:
            return "bool";
        case 2:
            return "float";
        default:
            return "string";
    }
}

std::optional<json> SaveFileCodec::ParseJson(std::string_view bytes, std::string& why) {
    // Depth is checked before parsing so a file of a million brackets costs one scan.
    int depth = 0;
    // Brackets inside strings do not count as nesting, and an escaped quote does not end a string.
    bool inString = false;
    bool escaped = false;
    for (const char c : bytes) {
        if (inString) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            // The ninth open bracket is refused. A save file itself needs three levels: the root,
            // its values and an entry.
            if (++depth > kMaxDepth) {
                why = "nested deeper than " + std::to_string(kMaxDepth) + " levels";
                return std::nullopt;
            }
        } else if (c == '}' || c == ']') {
            --depth;
        }
    }
    // Without exceptions, a syntax error comes back as a discarded value.
    json parsed = json::parse(bytes.begin(), bytes.end(), nullptr, /*allow_exceptions=*/false);
    if (parsed.is_discarded()) {
        why = bytes.empty() ? "empty" : "not valid JSON";
        return std::nullopt;
    }
    return parsed;
}

bool SaveFileCodec::Decode(std::string_view bytes, SaveValues& out, std::string& why) {
    std::optional<json> parsed = ParseJson(bytes, why);
    if (!parsed) return false;
    const json& root = *parsed;
    if (!root.is_object() || !root.contains("version") || !root.contains("values") ||
        !root["values"].is_object()) {
        why = "not a save file";
        return false;
    }
    const json& version = root["version"];
    const bool checked = version.is_number_integer() && version.get<int64_t>() == kVersion;
    if (!checked &&
        !(version.is_number_integer() && version.get<int64_t>() == kVersionWithoutCheck)) {
        why = "unknown version";
        return false;
    }
    if (root.size() != (checked ? 3u : 2u) || (checked && !root.contains("crc32"))) {
        why = "not a save file";
        return false;
    }
    if (checked && !SealMatches(bytes, kValuesField, root["crc32"])) {
        why = "its check does not match (a torn or edited file)";
        return false;
    }
    SaveValues values;
    for (const auto& [key, entry] : root["values"].items()) {
        SaveValue value;
        if (!DecodeEntry(entry, value, why)) {
            why += " (key '" + key + "')";
            return false;
        }
        values.emplace(key, std::move(value));
    }
    out = std::move(values);
    return true;
}

// The lead byte gives the number of following bytes and the first bits; each following byte adds
// six. C3 A9 gives 3, then 3 * 64 + 0x29 = 0xE9. Empty text is valid.
bool SaveFileCodec::IsValidUtf8(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        int extra = 0;
        uint32_t cp = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            extra = 1;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3;
            cp = c & 0x07;
        } else {
            return false;
        }
        // The last byte needed is at `i + extra`: a three-byte lead at 0 in a two-byte text gives
        // 2 >= 2 and fails.
        if (i + extra >= text.size()) return false;  // cut short
        for (int k = 1; k <= extra; ++k) {
            const auto cc = static_cast<unsigned char>(text[i + k]);
            if ((cc & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        static constexpr uint32_t kMinForLength[] = {0, 0x80, 0x800, 0x10000};
        // C0 80 would decode to 0, which fits in one byte, so it is refused.
        if (cp < kMinForLength[extra]) return false;  // overlong
        // Surrogate halves and values past the end of Unicode are not characters.
        if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += extra + 1;
    }
    return true;
}

bool SaveFileCodec::IsStorable(const SaveValue& value, std::string& why) {
    // JSON has no NaN or infinity; the library would write null, which DecodeFloat refuses.
    if (const float* f = std::get_if<float>(&value); f && !std::isfinite(*f)) {
        why = "not a finite number";
        return false;
    }
    if (const std::string* s = std::get_if<std::string>(&value); s && !IsValidUtf8(*s)) {
        why = "not valid UTF-8";
        return false;
    }
    return true;
}

}  // namespace platform
