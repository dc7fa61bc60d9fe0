#pragma once

#include "platform/core/Core.h"
#include "platform/core/Prefab.h"
#include "run/mutators/BaseMutator.h"

namespace soul {

/// One to nine web strands shot across the arena, wall to wall.
class WebMutator : public BaseMutator {
  public:
    WebMutator() { mutatorName = "webs"; }
    /// One strand (a Web with its two anchors).
    platform::Prefab web;

    platform::Routine Mutator() override;
    /// A random point on the edge of the arena the latest wave asked for.
    platform::vec2 GetPosition() const;
};

}  // namespace soul
