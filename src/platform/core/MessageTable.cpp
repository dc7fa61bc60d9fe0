#include "platform/core/MessageTable.h"

#include <deque>
#include <unordered_map>

namespace platform {
namespace {

struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

/// Every interned name, for the program's life; id 0 is the empty id.
struct Names {
    std::unordered_map<std::string, uint32_t, NameHash, std::equal_to<>> ids;
    std::deque<std::string> byId{std::string()};
};

Names& Table() {
    static Names names;
    return names;
}

}  // namespace

MessageId::MessageId(std::string_view name) {
    Names& t = Table();
    if (auto it = t.ids.find(name); it != t.ids.end()) {
        value_ = it->second;
        return;
    }
    value_ = static_cast<uint32_t>(t.byId.size());
    t.byId.emplace_back(name);
    t.ids.emplace(std::string(name), value_);
}

const std::string& MessageId::name() const {
    return Table().byId[value_];
}

}  // namespace platform
