#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform {

class WorldDrawList;

/// Base of everything drawn in the world: sorting, visibility and the list of
/// renderers to draw this frame.
class Renderer : public Component {
  public:
    Renderer();
    ~Renderer() override;

    std::string sortingLayerName = "Default";
    int sortingOrder = 0;

    /// Whether any enabled camera's view overlaps this renderer (headless too).
    bool isVisible() const;
    /// World-space bounds; false when there is nothing to draw.
    virtual bool GetBounds(vec2& min, vec2& max) const = 0;
    /// Adds this renderer's geometry to the frame.
    virtual void Emit(WorldDrawList& list) const = 0;

    /// The drawing index of sortingLayerName; an unknown name draws as "Default".
    int sortingLayerIndex() const;
    uint64_t sequence() const { return sequence_; }

    /// Every enabled renderer on an active object, in no particular order.
    static const std::vector<Renderer*>& enabledRenderers();

    void OnEnable() override;
    void OnDisable() override;

  private:
    static constexpr size_t kUnlisted = ~size_t{0};
    void Unlist();

    uint64_t sequence_;
    size_t listIndex_ = kUnlisted;  // where it sits in the enabled list
    mutable std::string cachedName_;
    mutable int cachedIndex_ = -1;
    mutable int cachedVersion_ = -1;
};

/// The next creation number shared by renderers and submitted items.
uint64_t NextDrawSequence();

}  // namespace platform
