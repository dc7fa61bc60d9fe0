#pragma once

#include <string>

#include "platform/core/Math.h"

namespace soul {

/// Designer values of the armoured enemies and hazards (assets/data/armoured.json).
struct ArmouredValues {
    /// A stand-alone health: the pool its weak points feed.
    struct Core {
        float MaxHealth = 10.0f;
        float damageLimit = 2.5f;
    };
    /// What a stunning part does to the ship.
    struct Stun {
        float length = 0.5f;
        float damage = 2.0f;
        float force = 20.0f;
    };
    struct Impaler {
        float maxHealth = 40.0f;
        float turnRate = 2.5f;
        float drag = 1.5f;
        float dangerFactor = 4.0f;
        float innactiveTime = 0.8f;
        float freezeTime = 0.08f;
        int coins = 8;
        float stunLength = 0.8f;
        float stunDamage = 8.0f;
        Core core;
        /// The wind-up animation's length, before the dash.
        float windUpSeconds = 0.9f;
    };
    struct Launcher {
        float turnRate = 1.2f;
        /// Brings it to a stop while it attacks.
        float drag = 4.0f;
        float dangerFactor = 5.0f;
        float innactiveTime = 1.0f;
        float freezeTime = 0.1f;
        float stunLength = 0.6f;
        float stunDamage = 6.0f;
        Core core;
        Stun fist;
        Stun beam;
        /// The beam's warning line, then the beam itself; its length in world units.
        float warnSeconds = 1.1f;
        float fireSeconds = 1.5f;
        float reach = 16.0f;
    };
    struct Cell {
        Core core;
        /// Seconds of swelling between two bursts.
        float burstEvery = 7.0f;
    };
    struct Acid {
        float fireRate = 2.4f;
        float bulletSpread = 8.0f;
        float bulletSpeed = 7.5f;
        platform::vec4 bulletColour{0.65f, 1.0f, 0.2f, 1.0f};
        /// Seconds before a spit that the nozzle glows.
        float warnSeconds = 0.7f;
    };

    std::string vitalParticles = "core-hit";
    std::string nonVitalParticles = "armour-spark";
    Impaler impaler;
    Launcher launcher;
    Cell whiteBloodCell;
    Acid acidShooter;

    /// Throws one ContentError naming the file and every missing or malformed value.
    static ArmouredValues Load(const std::string& path);
    /// The shipped values, read once from the assets folder.
    static const ArmouredValues& Shipped();
    /// Shipped, and its particle names among the chapter scenes' effect pools.
    static void CheckShipped();
};

}  // namespace soul
