#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/ContentFaults.h"
#include "platform/core/Math.h"

namespace platform {

/// Reads the fields of one object of a content file. Every missing field, wrong type and
/// unknown field goes to the collector, with the place of the value, and reading goes on,
/// so that one pass over a file reports all of its faults.
class JsonFields {
  public:
    using json = nlohmann::json;
    using Place = ContentFaults::Place;

    /// `known` lists every field the object may have; a value that is not an object is a
    /// fault (then every Get reports nothing and leaves its output alone).
    JsonFields(const json& value, Place at, ContentFaults& faults,
               std::initializer_list<const char*> known);

    bool ok() const { return obj_ != nullptr; }
    bool Has(const char* key) const { return Find(key) != nullptr; }
    const json* Find(const char* key) const;
    Place At(const char* key) const { return at_.Field(key); }
    const Place& place() const { return at_; }
    ContentFaults& faults() const { return faults_; }

    /// A required field; false after a fault.
    template <class T>
    bool Get(const char* key, T& out) {
        return Read(key, out, true);
    }
    /// A field that may be left out (keeping `out`); false when absent or faulty.
    template <class T>
    bool Optional(const char* key, T& out) {
        return Read(key, out, false);
    }
    /// A required number that must be above 0, or 0 or more; false after a fault.
    bool GetAbove0(const char* key, float& out) {
        if (!Get(key, out)) return false;
        Check(out > 0.0f, key, "must be above 0");
        return out > 0.0f;
    }
    bool GetAtLeast0(const char* key, float& out) {
        if (!Get(key, out)) return false;
        Check(out >= 0.0f, key, "must be 0 or more");
        return out >= 0.0f;
    }
    /// The list under `key`, or null: missing (a fault when required) or not a list (a fault).
    const json* List(const char* key, bool required = true);
    /// A fault at `key` unless `good`.
    void Check(bool good, const char* key, const std::string& problem);

    /// Reads a value of a list or a nested field; false (after a fault at `at`) when its type
    /// is wrong.
    static bool Value(const json& v, int& out, const Place& at, ContentFaults& faults);
    static bool Value(const json& v, float& out, const Place& at, ContentFaults& faults);
    static bool Value(const json& v, bool& out, const Place& at, ContentFaults& faults);
    static bool Value(const json& v, uint32_t& out, const Place& at, ContentFaults& faults);
    static bool Value(const json& v, std::string& out, const Place& at, ContentFaults& faults);
    static bool Value(const json& v, vec3& out, const Place& at, ContentFaults& faults);
    static bool Value(const json& v, vec4& out, const Place& at, ContentFaults& faults);
    static bool Value(const json& v, std::array<float, 4>& out, const Place& at,
                      ContentFaults& faults);

    /// Parses `text` as the content file `file`; nothing after a fault.
    static std::optional<json> Parse(std::string_view text, const std::string& file,
                                     ContentFaults& faults);
    /// Reads and parses `path`; nothing after a fault naming the file.
    static std::optional<json> ReadFile(const std::string& path, ContentFaults& faults);

  private:
    template <class T>
    bool Read(const char* key, T& out, bool required) {
        const json* v = Find(key);
        if (!v) {
            if (required && ok()) faults_.Add(At(key), "missing");
            return false;
        }
        return Value(*v, out, At(key), faults_);
    }

    const json* obj_ = nullptr;
    Place at_;
    ContentFaults& faults_;
};

}  // namespace platform
