#pragma once

#include <string>

#include "platform/core/Core.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace soul {

/// Adds `obj`'s rect: both anchors at `anchor` of the parent, the rect's `pivot` at `position`
/// from there, `size` canvas units.
platform::RectTransform& PlaceRect(platform::GameObject& obj, platform::vec2 anchor,
                                   platform::vec2 pivot, platform::vec2 position,
                                   platform::vec2 size);
/// The same, centred on `position` from the parent's centre.
platform::RectTransform& PlaceRect(platform::GameObject& obj, platform::vec2 position,
                                   platform::vec2 size);

/// Adds a text showing `str` to `obj`.
platform::Text& AddText(platform::GameObject& obj, const std::string& str, int fontSize,
                        platform::vec4 color, bool bold);

}  // namespace soul
