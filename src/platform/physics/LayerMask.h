#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace platform {

/// The 32 named layers. Names are content: Physics2D::SetLayerName changes them.
class LayerMask {
  public:
    static constexpr int kLayerCount = 32;
    static constexpr uint32_t kEverything = 0xffffffffu;

    /// The layer called `name`, or -1 when no layer has that name.
    static int NameToLayer(std::string_view name);
    /// The name of `layer`; empty for an unnamed or out-of-range layer.
    static const std::string& LayerToName(int layer);
    /// The mask with the bits of the named layers; unknown names add nothing.
    static uint32_t GetMask(std::initializer_list<std::string_view> names);
    static uint32_t GetMask(std::string_view name) { return GetMask({name}); }
    static constexpr uint32_t Bit(int layer) {
        return layer >= 0 && layer < kLayerCount ? 1u << layer : 0u;
    }

  private:
    friend class Physics2D;
    static void SetName(int layer, std::string name);
    static void ResetNames();
};

}  // namespace platform
