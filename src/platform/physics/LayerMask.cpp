/*
 * Maps layer names to indices and bit masks through one table shared by the whole process. The
 * table fills with the defaults on first use, and SetName and ResetNames then change it in place,
 * so a reference from LayerToName shows later renames.
 */
#include "platform/physics/LayerMask.h"

#include <array>

namespace platform {
namespace {

std::array<std::string, LayerMask::kLayerCount> DefaultNames() {
    std::array<std::string, LayerMask::kLayerCount> n;
    n[0] = "Default";
    n[1] = "TransparentFX";
    n[2] = "Ignore Raycast";
    n[4] = "Water";
    n[5] = "UI";
    n[8] = "hud";
    n[9] = "enemies";
    n[10] = "snakeboss";
    n[11] = "enemybullet";
    n[12] = "player";
    n[13] = "bullets";
    n[14] = "walls";
    return n;
}

std::array<std::string, LayerMask::kLayerCount>& Names() {
    static std::array<std::string, LayerMask::kLayerCount> names = DefaultNames();
    return names;
}

}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    // Unnamed slots hold empty strings, so without this an empty name would match layer 3.
    if (name.empty()) return -1;
    const auto& names = Names();
    for (int i = 0; i < kLayerCount; ++i) {
        if (names[static_cast<size_t>(i)] == name) return i;
    }
    return -1;
}

const std::string& LayerMask::LayerToName(int layer) {
    static const std::string kNone;
    if (layer < 0 || layer >= kLayerCount) return kNone;
    return Names()[static_cast<size_t>(layer)];
}

// "player" and "walls" give bits 12 and 14, mask 0x5000. An unknown name becomes -1, for which Bit
// returns 0.
uint32_t LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    uint32_t mask = 0;
    for (std::string_view n : names) mask |= Bit(NameToLayer(n));
    return mask;
}

void LayerMask::SetName(int layer, std::string name) {
    if (layer < 0 || layer >= kLayerCount) return;
    Names()[static_cast<size_t>(layer)] = std::move(name);
}

void LayerMask::ResetNames() {
    Names() = DefaultNames();
}

}  // namespace platform
