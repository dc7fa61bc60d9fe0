/*
 * Reserves two physics layers, one for pickup bodies and one for magnet zones. UsePickupLayers
 * fills in a missing layer name, then rewrites just those collision matrix entries that differ, so
 * building one more pickup changes nothing.
 */
#include "content/pickups/PickupLayers.h"

#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics2D.h"

namespace soul {

using platform::LayerMask;
using platform::Physics2D;

namespace {

constexpr int kPickupLayer = 20;
constexpr int kMagnetLayer = 21;

// Lets `layer` collide with exactly the layers in `others`; it ignores its own layer too unless
// listed. The getter reports ignoring, so a value equal to `meets` marks an entry to flip.
void Meet(int layer, std::initializer_list<int> others) {
    for (int b = 0; b < LayerMask::kLayerCount; ++b) {
        bool meets = false;
        for (int o : others) meets = meets || o == b;
        // Only a change touches the matrix, which makes every world filter its pairs again.
        if (Physics2D::GetIgnoreLayerCollision(layer, b) == meets)
            Physics2D::IgnoreLayerCollision(layer, b, !meets);
    }
}

}  // namespace

int PickupLayer() {
    return kPickupLayer;
}

int MagnetLayer() {
    return kMagnetLayer;
}

void UsePickupLayers() {
    if (LayerMask::LayerToName(kPickupLayer).empty())
        Physics2D::SetLayerName(kPickupLayer, "pickups");
    if (LayerMask::LayerToName(kMagnetLayer).empty())
        Physics2D::SetLayerName(kMagnetLayer, "magnet");
    const int player = LayerMask::NameToLayer("player");
    const int walls = LayerMask::NameToLayer("walls");
    Meet(kPickupLayer, {player, walls});
    Meet(kMagnetLayer, {player});
}

}  // namespace soul
