#pragma once

#include "platform/ui/ScrollRect.h"

namespace soul {

/// A scroll area that hands drags across its own axes to every drag handler above it, so a
/// list can sit in a pager that scrolls the other way.
class ScrollRectFix : public platform::ScrollRect {
  public:
    /// The current drag belongs to the ancestors.
    bool routeToParent = false;

    void OnInitializePotentialDrag(platform::PointerEventData& data) override;
    void OnBeginDrag(platform::PointerEventData& data) override;
    void OnDrag(platform::PointerEventData& data) override;
    void OnEndDrag(platform::PointerEventData& data) override;

  private:
    /// Calls `f` on every handler of I on every ancestor, from the parent up to the root.
    template <class I, class F>
    void ToAncestors(F&& f);
};

}  // namespace soul
