#pragma once

namespace platform {
class Scene;
}

namespace soul {

/// A development scene that plays every kind of wave in turn, each with a hazard (the middle
/// mace, the corner maces, the webs), then a hole spawner; a label names what is on.
void BuildWavesDemoScene(platform::Scene& scene);

}  // namespace soul
