#pragma once

#include <array>

#include "platform/core/Core.h"
#include "platform/physics/Collider2D.h"

namespace soul {

/// Slows the game while enemies or their shots are close to the ship, paid for from the fuel
/// gauge the weapons share. Part of every ship.
class ShipTimeSheild : public platform::Component {
  public:
    bool active = false;

    /// Fuel per real second from the upgrade "timesheild"; called again when upgrades change.
    void SetStats();
    void Activate();
    void Deactivate();
    void StopSlowdownAudio();

    /// Enemy colliders near the ship at the last check, at most kMaxClose.
    int close() const { return closeCounter; }
    float fuelPerSecond() const { return efficiency; }

    void Start() override;
    void Update() override;
    void Messages(platform::MessageTable& t) override;

    static constexpr float kSlowScale = 0.3f;
    static constexpr int kPriority = 0;
    /// World units around the ship; the upgrade's radius value is not used.
    static constexpr float kRadius = 2.5f;
    static constexpr int kMaxClose = 5;
    /// Game seconds between proximity checks.
    static constexpr float kCheckEvery = 0.1f;

  private:
    platform::Routine Proximity();
    void CountClose();

    float efficiency = 1.0f;
    int closeCounter = 0;
    uint32_t collisionMask = 0;
    std::array<platform::Collider2D*, kMaxClose> enemies{};
};

}  // namespace soul
