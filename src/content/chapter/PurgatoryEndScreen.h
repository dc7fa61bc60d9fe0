#pragma once

namespace platform {
class Scene;
class Transform;
}  // namespace platform

namespace soul {

class PurgatoryEndMessage;

/// The interlude after the heart in the purgatory run, built hidden under `canvas`: a veil and
/// its message, the hard-mode notice with its button, and the new background. Switching its
/// object on plays it.
PurgatoryEndMessage& BuildPurgatoryEnd(platform::Scene& scene, platform::Transform& canvas);

}  // namespace soul
