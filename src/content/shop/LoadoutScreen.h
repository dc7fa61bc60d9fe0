#pragma once

namespace platform {
class GameObject;
class Scene;
}  // namespace platform

namespace soul {

/// The loadout screen shown on the way out of the workshop: the ship's four weapon slots,
/// each opening an offer of the owned weapons not in a slot, and the way on to the next
/// chapter. Hidden until the workshop's CONTINUE shows it.
platform::GameObject& AddLoadout(platform::Scene& scene);

}  // namespace soul
