#pragma once

#include <string>

#include "platform/core/Math.h"

namespace soul {

/// Designer values of the machine boss and its third form (assets/data/engine.json).
struct EngineValues {
    struct Stun {
        float length = 0.5f;
        float damage = 3.0f;
        float force = 25.0f;
    };
    struct ThirdForm {
        float maxHealth = 60.0f;
        float speed = 14.0f;
        float turnRate = 4.0f;
        /// Seconds between two stops to fire.
        float gunSeconds = 3.5f;
        platform::vec4 colour{1.0f};
    };
    float MaxHealth = 240.0f;
    float damageLimit = 2.5f;
    float turnRate = 1.0f;
    float dangerFactor = 6.0f;
    float innactiveTime = 1.0f;
    platform::vec4 firstFormColour{1.0f};
    platform::vec4 secondFormColor{1.0f};
    Stun hull;
    Stun punch;
    /// Seconds the fist is drawn back before it strikes.
    float punchWindUp = 0.55f;
    Stun whirl;
    ThirdForm thirdForm;

    /// Throws one ContentError naming the file and every missing or malformed value.
    static EngineValues Load(const std::string& path);
    /// The shipped values, read once from the assets folder.
    static const EngineValues& Shipped();
};

}  // namespace soul
