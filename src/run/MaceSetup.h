#pragma once

#include <vector>

#include "platform/core/Core.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"

namespace soul {

class MaceEnemy;

/// Builds a mace to a chain length: picks the chain's picture and hangs the head at its end,
/// wherever the mace turns. On every mace of the enemy pool "mace" and on the mace perk.
class MaceSetup : public platform::Component {
  public:
    /// The mace's pivot.
    platform::Ref<platform::Transform> bolt;
    platform::Ref<platform::Transform> chain;
    platform::Ref<platform::Transform> head;
    platform::Ref<platform::SpriteRenderer> chainRend;
    /// Entry n shows a chain of n links.
    std::vector<const platform::Sprite*> chainImages;
    platform::Ref<MaceEnemy> script;
    int chainLinks = 0;

    /// `speed` in degrees per second of game time.
    void SetUp(int length, float speed, bool clockwise);
    void AttachMace();
    /// Switches the mace off, back to its pool.
    void Deactivate();

    void Update() override;
    void Messages(platform::MessageTable& t) override;
};

}  // namespace soul
