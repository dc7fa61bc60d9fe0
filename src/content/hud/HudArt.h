#pragma once

#include "platform/render/Sprite.h"

namespace soul::hudart {

/// A HUD button's ring of `radius` HUD units over a dark disc, in `color`, with a faint glow.
const platform::Sprite& ButtonRing(float radius, platform::vec4 color);
/// A solid arrow head pointing right (or left), about `size` units across.
const platform::Sprite& Arrow(float size, bool right);
/// The two bars of a pause sign, `size` units tall.
const platform::Sprite& PauseBars(float size);
/// A rounded frame outline of `size` with a stroke of `width`.
const platform::Sprite& Frame(platform::vec2 size, float width);

/// Ring colours: a weapon not chosen, the chosen one, and the HUD's own buttons.
constexpr platform::vec4 kIdleRing{0.3f, 0.75f, 1.0f, 1.0f};
constexpr platform::vec4 kChosenRing{1.0f, 0.35f, 0.85f, 1.0f};
constexpr platform::vec4 kHudRing{0.55f, 0.95f, 1.0f, 1.0f};
/// Pixels per HUD unit: sharp at 1080 lines (108 pixels a unit) and above.
constexpr float kPpu = 160.0f;

}  // namespace soul::hudart
