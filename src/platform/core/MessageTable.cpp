#include "platform/core/MessageTable.h"

#include <array>
#include <cstring>
#include <deque>
#include <unordered_map>

namespace platform {
namespace {

struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

/// A name seen lately, by where its characters live: a call site sends the same literal
/// every time, so its address finds the id without hashing the text.
struct Recent {
    const char* at = nullptr;
    const std::string* name = nullptr;  // the interned copy, to check the text still matches
    uint32_t id = 0;
};

/// Every interned name, for the program's life; id 0 is the empty id.
struct Names {
    std::unordered_map<std::string, uint32_t, NameHash, std::equal_to<>> ids;
    std::deque<std::string> byId{std::string()};  // a deque: its strings never move
    std::array<Recent, 256> recent{};
};

Names& Table() {
    static Names names;
    return names;
}

size_t RecentSlot(const char* at) {
    return static_cast<size_t>((reinterpret_cast<uintptr_t>(at) * 0x9E3779B97F4A7C15ull) >> 56);
}

}  // namespace

MessageId::MessageId(std::string_view name) {
    if (name.empty()) return;  // the empty id
    Names& t = Table();
    // The same address may hold other text by now (a reused buffer): the text decides.
    Recent& r = t.recent[RecentSlot(name.data())];
    if (r.name && r.at == name.data() && r.name->size() == name.size() &&
        std::memcmp(r.name->data(), name.data(), name.size()) == 0) {
        value_ = r.id;
        return;
    }
    if (auto it = t.ids.find(name); it != t.ids.end()) {
        value_ = it->second;
    } else {
        value_ = static_cast<uint32_t>(t.byId.size());
        t.byId.emplace_back(name);
        t.ids.emplace(std::string(name), value_);
    }
    r = {name.data(), &t.byId[value_], value_};
}

const std::string& MessageId::name() const {
    return Table().byId[value_];
}

}  // namespace platform
