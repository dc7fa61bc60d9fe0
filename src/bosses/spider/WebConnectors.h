#pragma once

#include "platform/core/Core.h"
#include "platform/render/SpriteRenderer.h"

namespace soul {

class Web;

/// One anchor of a web strand. Shots wear it down; when it goes, the strand collapses.
class WebConnectors : public platform::Component {
  public:
    platform::Ref<Web> myWeb;
    /// True for the end anchor.
    bool end = false;
    float myHealth = 4.0f;
    platform::Ref<platform::SpriteRenderer> myRend;

    void CallOnHit(float damage);
    void Messages(platform::MessageTable& t) override;
};

}  // namespace soul
