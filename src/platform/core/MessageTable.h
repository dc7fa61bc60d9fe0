#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace platform {

class Component;

/// The operations a component class answers by name (SendMessage, Invoke, animation events).
class MessageTable {
  public:
    struct Handler {
        std::function<void(Component&)> noArg;
        std::function<void(Component&, float)> withFloat;
    };

    template <class C>
    void on(std::string_view name, void (C::*fn)()) {
        handlers_[std::string(name)].noArg = [fn](Component& c) { (static_cast<C&>(c).*fn)(); };
    }
    template <class C>
    void on(std::string_view name, void (C::*fn)(float)) {
        handlers_[std::string(name)].withFloat = [fn](Component& c, float v) {
            (static_cast<C&>(c).*fn)(v);
        };
    }

    const Handler* find(std::string_view name) const {
        auto it = handlers_.find(std::string(name));
        return it == handlers_.end() ? nullptr : &it->second;
    }
    bool answers(std::string_view name) const { return find(name) != nullptr; }

  private:
    std::unordered_map<std::string, Handler> handlers_;
};

}  // namespace platform
