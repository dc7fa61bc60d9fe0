#pragma once

namespace platform {
class GameObject;
class Scene;
}  // namespace platform

namespace soul {

class ContinueFromShop;

/// The loadout screen shown on the way out of the workshop: the ship's four weapon slots,
/// each opening an offer of the owned weapons not in a slot, and the way on to the next
/// chapter. Hidden until the workshop's CONTINUE shows it.
/// FIGHT keeps the loadout and leaves by `wayOut`.
platform::GameObject& AddLoadout(platform::Scene& scene, ContinueFromShop& wayOut);

}  // namespace soul
