#pragma once

#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace platform {

/// One stored value; the alternative is its type, kept across a save and a load.
using SaveValue = std::variant<int, bool, float, std::string>;
/// A save file's values by key (case-sensitive), in key order.
using SaveValues = std::map<std::string, SaveValue>;

/// The JSON form of a save file, one value per line, with the CRC-32 of everything after the
/// first line so that a file made of pages of two different saves is caught:
/// {"version":2,"crc32":"8c736521","values":{
/// "chapter":{"type":"int","value":3}
/// }}
/// Files of version 1 (the same without the check) still load. Decoding checks everything:
/// structure, types, ranges, nesting, size, and the check.
class SaveFileCodec {
  public:
    static constexpr int kVersion = 2;
    static constexpr int kMaxDepth = 8;

    static std::string Encode(const SaveValues& values);
    /// The line one value takes in the file, without its separator.
    static std::string EncodeEntry(const std::string& key, const SaveValue& value);
    /// The size of a file of `entryCount` entry lines totalling `entryBytes`.
    static size_t FileSize(size_t entryCount, size_t entryBytes);

    /// Fills `out` from a whole file; false with a reason when any part of it is invalid.
    static bool Decode(std::string_view bytes, SaveValues& out, std::string& why);

    /// A checked file of any kind: `{"version":2,"crc32":"<check>","<field>":{` as its first
    /// line, then `lines` (the members of object `field`, one per line), then `}}`; the check
    /// covers everything after the first line. Save files are `Seal("values", entries)`.
    static std::string Seal(std::string_view field, const std::vector<std::string>& lines);
    /// Whether `bytes` start with the first line Seal writes for `field` around `check` (the
    /// parsed "crc32" member), and the check matches the rest.
    static bool SealMatches(std::string_view bytes, std::string_view field,
                            const nlohmann::json& check);

    /// Parses JSON no deeper than kMaxDepth; nullopt with a reason otherwise.
    static std::optional<nlohmann::json> ParseJson(std::string_view bytes, std::string& why);
    static bool IsValidUtf8(std::string_view text);
    /// Whether a value can be stored: finite floats, valid UTF-8 strings.
    static bool IsStorable(const SaveValue& value, std::string& why);
    /// The name of a value's type as files spell it ("int", "bool", "float", "string").
    static const char* TypeName(size_t typeIndex);
};

}  // namespace platform
