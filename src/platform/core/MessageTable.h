#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

class Component;

/// An operation name turned into a number once, so a call by name compares numbers.
/// Keep one where a name is sent often: `static const MessageId kHit{"CallOnHit"};`.
/// Interning belongs to the main thread, like all game logic.
class MessageId {
  public:
    MessageId() = default;
    /// Interns `name`: the same name always gives the same id.
    explicit MessageId(std::string_view name);

    bool valid() const { return value_ != 0; }
    uint32_t value() const { return value_; }
    const std::string& name() const;
    bool operator==(const MessageId&) const = default;

  private:
    uint32_t value_ = 0;
};

/// The operations a component class answers by name (SendMessage, Invoke, animation events).
class MessageTable {
  public:
    struct Handler {
        std::function<void(Component&)> noArg;
        std::function<void(Component&, float)> withFloat;
    };

    template <class C>
    void on(std::string_view name, void (C::*fn)()) {
        slot(MessageId(name)).noArg = [fn](Component& c) { (static_cast<C&>(c).*fn)(); };
    }
    template <class C>
    void on(std::string_view name, void (C::*fn)(float)) {
        slot(MessageId(name)).withFloat = [fn](Component& c, float v) {
            (static_cast<C&>(c).*fn)(v);
        };
    }

    const Handler* find(MessageId id) const {
        // A class answers a handful of names: a walk beats a hash.
        for (const auto& [key, handler] : handlers_) {
            if (key == id.value()) return &handler;
        }
        return nullptr;
    }
    const Handler* find(std::string_view name) const { return find(MessageId(name)); }
    bool answers(std::string_view name) const { return find(name) != nullptr; }

  private:
    Handler& slot(MessageId id) {
        for (auto& [key, handler] : handlers_) {
            if (key == id.value()) return handler;
        }
        return handlers_.emplace_back(id.value(), Handler{}).second;
    }

    std::vector<std::pair<uint32_t, Handler>> handlers_;
};

}  // namespace platform
