#pragma once

#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace soul {

/// Designer values of the arena and its camera (assets/data/arena.json).
struct ArenaValues {
    struct Layer {
        std::string kind;  // "stars" or "grid"
        float distance = 0;
        float tile = 16;
        float spacing = 2;
        int seed = 1;
        platform::vec4 color{1.0f};
    };
    float wallMoveSpeed = 10;
    float flwSpeed = 10;
    float zoomSpeed = 3;
    float camSize = 7;
    platform::vec4 wallColor{1.0f};
    std::vector<Layer> parallax;

    /// Throws one ContentError naming the file and every missing or malformed value.
    static ArenaValues Load(const std::string& path);
    /// The shipped values, read once from the assets folder.
    static const ArenaValues& Shipped();
};

}  // namespace soul
