#pragma once

#include <functional>
#include <vector>

namespace platform {

/// A list of callbacks a widget calls (a button's onClick); scene builders bind them.
template <class... Args>
class UIEvent {
  public:
    void AddListener(std::function<void(Args...)> f) { listeners_.push_back(std::move(f)); }
    void RemoveAllListeners() { listeners_.clear(); }
    int listenerCount() const { return static_cast<int>(listeners_.size()); }
    void Invoke(Args... args) const {
        // A listener may add listeners or destroy the widget: call a copy.
        const auto copy = listeners_;
        for (const auto& f : copy) f(args...);
    }

  private:
    std::vector<std::function<void(Args...)>> listeners_;
};

}  // namespace platform
