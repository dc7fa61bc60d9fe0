/*
 * Turns JSON text into typed values while gathering faults rather than stopping at the first.
 * ReadFile loads the text and hands it to Parse; a JsonFields built over one object then reports
 * unknown keys up front, and its reads go through Find to the Value overload for the output's
 * type. An overload that meets the wrong type adds a fault at the given place and returns false.
 */
#include "platform/core/JsonFields.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

namespace platform {

namespace {

using json = nlohmann::json;

bool Number(const json& v, float& out) {
    if (!v.is_number()) return false;
    const double d = v.get<double>();
    // Converting a double beyond float's range is undefined, so 1e39 is refused here (the largest
    // float is about 3.4e38).
    if (!std::isfinite(d) || std::abs(d) > std::numeric_limits<float>::max()) return false;
    out = static_cast<float>(d);
    return true;
}

template <size_t N, class Out>
bool Numbers(const json& v, Out& out, const ContentFaults::Place& at, ContentFaults& faults) {
    bool good = v.is_array() && v.size() == N;
    for (size_t i = 0; good && i < N; ++i) {
        float f = 0.0f;
        good = Number(v[i], f);
        // Elements are stored as they are read: [1, 2, "x"] has already put 1 and 2 into `out`
        // when the fault is found.
        if (good) out[static_cast<typename Out::length_type>(i)] = f;
    }
    if (!good) faults.Add(at, "must be a list of " + std::to_string(N) + " numbers");
    return good;
}

// The library's message names the place as "line L, column C"; the rest is its own jargon.
std::string ParseProblem(const json::parse_error& e) {
    const std::string what = e.what();
    const size_t line = what.find("line ");
    if (line != std::string::npos) {
        const size_t end = what.find(':', line);
        return "is not valid JSON (" + what.substr(line, end - line) + ")";
    }
    return "is not valid JSON (byte " + std::to_string(e.byte) + ")";
}

}  // namespace

JsonFields::JsonFields(const json& value, Place at, ContentFaults& faults,
                       std::initializer_list<const char*> known)
    : at_(std::move(at)), faults_(faults) {
    if (!value.is_object()) {
        faults_.Add(at_, "must be an object");
        return;
    }
    // Only the address is kept, so the JSON value must outlive this reader. A null obj_ marks a
    // value that was not an object.
    obj_ = &value;
    for (const auto& [key, v] : value.items()) {
        bool listed = false;
        for (const char* k : known) listed = listed || key == k;
        if (!listed) faults_.Add(at_.Field(key), "unknown field");
    }
}

const json* JsonFields::Find(const char* key) const {
    if (!obj_) return nullptr;
    const auto it = obj_->find(key);
    return it == obj_->end() ? nullptr : &*it;
}

const json* JsonFields::List(const char* key, bool required) {
    const json* v = Find(key);
    if (!v) {
        // When the value was no object the constructor has already reported it, so a missing list
        // adds no second fault.
        if (required && ok()) faults_.Add(At(key), "missing");
        return nullptr;
    }
    if (!v->is_array()) {
        faults_.Add(At(key), "must be a list");
        return nullptr;
    }
    return v;
}

void JsonFields::Check(bool good, const char* key, const std::string& problem) {
    if (!good && ok()) faults_.Add(At(key), problem);
}

bool JsonFields::Value(const json& v, int& out, const Place& at, ContentFaults& faults) {
    // The unsigned test catches what the first one lets through: 18446744073709551615 read as
    // int64_t wraps to -1, which is above the int minimum. A number written as 3.0 is not an
    // integer to the library and is refused.
    if (!v.is_number_integer() || v.get<int64_t>() < std::numeric_limits<int>::min() ||
        (v.is_number_unsigned() ? v.get<uint64_t>() > std::numeric_limits<int>::max()
                                : v.get<int64_t>() > std::numeric_limits<int>::max())) {
        faults.Add(at, "must be a whole number");
        return false;
    }
    out = v.get<int>();
    return true;
}

bool JsonFields::Value(const json& v, uint32_t& out, const Place& at, ContentFaults& faults) {
    // Negatives must be ruled out first, since -1 read as uint64_t would be a huge number.
    if (!v.is_number_integer() || v.get<int64_t>() < 0 ||
        v.get<uint64_t>() > std::numeric_limits<uint32_t>::max()) {
        faults.Add(at, "must be a whole number, 0 or more");
        return false;
    }
    out = v.get<uint32_t>();
    return true;
}

bool JsonFields::Value(const json& v, float& out, const Place& at, ContentFaults& faults) {
    if (!Number(v, out)) {
        faults.Add(at, "must be a number");
        return false;
    }
    return true;
}

bool JsonFields::Value(const json& v, bool& out, const Place& at, ContentFaults& faults) {
    if (!v.is_boolean()) {
        faults.Add(at, "must be true or false");
        return false;
    }
    out = v.get<bool>();
    return true;
}

bool JsonFields::Value(const json& v, std::string& out, const Place& at, ContentFaults& faults) {
    if (!v.is_string()) {
        faults.Add(at, "must be text");
        return false;
    }
    out = v.get<std::string>();
    return true;
}

bool JsonFields::Value(const json& v, vec3& out, const Place& at, ContentFaults& faults) {
    return Numbers<3>(v, out, at, faults);
}

bool JsonFields::Value(const json& v, vec4& out, const Place& at, ContentFaults& faults) {
    return Numbers<4>(v, out, at, faults);
}

bool JsonFields::Value(const json& v, std::array<float, 4>& out, const Place& at,
                       ContentFaults& faults) {
    // Reading into a temporary leaves `out` untouched after a fault, and gives Numbers the
    // length_type that std::array lacks.
    vec4 read(0.0f);
    if (!Numbers<4>(v, read, at, faults)) return false;
    for (int i = 0; i < 4; ++i) out[static_cast<size_t>(i)] = read[i];
    return true;
}

std::optional<json> JsonFields::Parse(std::string_view text, const std::string& file,
                                      ContentFaults& faults) {
    try {
        return json::parse(text);
    } catch (const json::parse_error& e) {
        // A syntax error concerns the text as a whole, so the place holds the file alone.
        faults.Add({file, "", ""}, ParseProblem(e));
        return std::nullopt;
    }
}

std::optional<json> JsonFields::ReadFile(const std::string& path, ContentFaults& faults) {
    // Binary mode keeps the bytes as stored, so a byte position in a parse fault matches the file.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        faults.Add({path, "", ""}, "cannot be read");
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), path, faults);
}

}  // namespace platform
