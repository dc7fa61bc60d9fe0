#pragma once

#include <string>

#include "platform/core/Math.h"

namespace soul {

/// Designer values of the snake boss and its spit (assets/data/snake.json).
struct SnakeValues {
    struct Spit {
        float speed = 11.0f;
        float range = 2.2f;
        float damage = 3.0f;
        float stunLength = 0.4f;
        platform::vec4 colour{1.0f};
    };
    float maxHealth = 150.0f;
    float turnRate = 2.0f;
    float boostSpeed = 60.0f;
    int number_of_segments = 16;
    int coins = 12;
    float gripStrength = 1.0f;
    float gripFollowSpeed = 6.0f;
    float gripDamage = 2.0f;
    float gripRange = 4.0f;
    float dangerFactor = 4.0f;
    int spitAmount = 20;
    /// Seconds between two small spits of the stream.
    float lilSpitSeconds = 0.15f;
    platform::vec4 phaseOneColour{1.0f};
    platform::vec4 phaseTwoColour{1.0f};
    platform::vec4 phaseThreeColour{1.0f};
    Spit spit;

    /// The death ends the chapter at this segment, so the tail must reach it.
    static constexpr int kFewestSegments = 10;

    /// Throws one ContentError naming the file and every missing or malformed value.
    static SnakeValues Load(const std::string& path);
    /// The shipped values, read once from the assets folder.
    static const SnakeValues& Shipped();
};

}  // namespace soul
