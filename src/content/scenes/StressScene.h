#pragma once

namespace platform {
class Scene;
}

namespace soul {

/// What the stress scene keeps alive at once, in the largest arena, around a ship that
/// cannot be hurt.
struct StressCounts {
    int enemies = 200;
    int shots = 400;
    int pickups = 300;
    int particles = 2000;
};

/// A development scene that holds the game at its busiest (StressCounts) for measuring:
/// enemies wander the arena and collide, the ship fires shots in every direction, drops
/// glow where they fell, and sparks fill the air. Every count is topped up each frame.
void BuildStressScene(platform::Scene& scene);
/// The same with other counts (the benchmark's variants).
void BuildStressScene(platform::Scene& scene, const StressCounts& want);

/// The stress scene's live counts right now (for its benchmark and tests).
StressCounts StressLiveCounts();

}  // namespace soul
