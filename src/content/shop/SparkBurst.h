#pragma once

#include <vector>

#include "platform/core/Core.h"
#include "platform/ui/Image.h"

namespace soul {

/// A purchase's burst of sparks on the shop's canvas: every time it is switched on, its
/// sparks fly out from its centre, fade, and the object switches itself off again.
/// Runs on real time, so it plays the same whatever the game's time scale.
class SparkBurst : public platform::Component {
  public:
    int count = 26;
    float lifetime = 0.7f;    // real seconds
    float speed = 900.0f;     // canvas units per second at launch
    float sparkSize = 34.0f;  // canvas units
    std::vector<platform::vec4> colours;

    void Awake() override;
    void OnEnable() override;
    void Update() override;

  private:
    struct Flyer {
        platform::Ref<platform::RectTransform> rect;
        platform::Ref<platform::Image> image;
        platform::vec2 velocity{0.0f};
        platform::vec4 colour{1.0f};
    };
    std::vector<Flyer> flyers_;
    float age_ = 0.0f;
    uint32_t seed_ = 0x9e3779b9u;

    float Next();  // 0..1, its own sequence: the game's draws stay as they were
};

}  // namespace soul
