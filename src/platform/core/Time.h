#pragma once

#include <cstdint>

namespace platform {

/// The frame clock. Game time is scaled by timeScale; real time is not.
struct Time {
    /// Game seconds of this frame (capped real time x timeScale); the step inside FixedUpdate.
    static inline float deltaTime = 0.0f;
    /// Real seconds of this frame, uncapped.
    static inline float unscaledDeltaTime = 0.0f;
    static inline float time = 0.0f;
    static inline float unscaledTime = 0.0f;
    static inline float fixedTime = 0.0f;
    static inline float timeScale = 1.0f;
    /// Game seconds per physics step; no step runs when it or timeScale is 0.
    static inline float fixedDeltaTime = 0.02f;
    /// The largest real frame time counted as game time (a long stall is not a jump).
    static inline float maximumDeltaTime = 1.0f / 3.0f;
    static inline int64_t frameCount = 0;
    static inline bool inFixedTimeStep = false;

    static void Reset();
};

}  // namespace platform
