#pragma once

#include "platform/audio/AudioSource.h"
#include "platform/core/Core.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/LineRenderer.h"

namespace soul {

class WebConnectors;

/// One web strand: shot across from one point to another, then a sticky line that holds the
/// ship until it pulls 4 units away, and collapses toward its other anchor when an anchor is
/// shot away. Point 0 is the start anchor, 1 the bendable middle, 2 the end.
class Web : public platform::Component {
  public:
    platform::Ref<platform::LineRenderer> web;
    bool sticky = false;
    /// Still being shot across.
    bool setup = true;
    /// Made when the strand is complete.
    platform::Ref<platform::BoxCollider2D> col;
    platform::vec2 startPos{0.0f}, endPos{0.0f};
    platform::vec2 midPoint{0.0f};
    platform::vec2 gripPoint{0.0f};
    platform::Ref<WebConnectors> startConnect, endConnect;
    bool dead = false;
    /// The end anchor went: the strand collapses toward its start.
    bool deathEnd = false;
    /// Optional: played as the strand shoots across, and when it lets the ship go or loses an
    /// anchor.
    platform::Ref<platform::AudioSource> shootSound;
    platform::Ref<platform::AudioSource> snapSound;

    /// Starts `Setup`; of `end` only x and y are used.
    void StartSetup(platform::vec2 start, platform::vec3 end);
    platform::Routine Setup(platform::vec2 start, platform::vec3 end);

    void Update() override;
    void OnTriggerEnter2D(platform::Collider2D& other) override;
    void OnDisable() override;

    /// How far (world units) the ship must pull from where it was caught to break free.
    static constexpr float kBreakFree = 4.0f;

  private:
    void Release();
    void TurnAnchors();
    platform::vec3 Point(int i) const;
    void SetPoint(int i, platform::vec2 p);

    /// The ship this strand holds, so it can let go of it whatever ends the hold.
    platform::Ref<platform::GameObject> held_;
};

}  // namespace soul
