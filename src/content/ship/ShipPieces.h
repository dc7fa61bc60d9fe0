#pragma once

#include "platform/core/Core.h"
#include "platform/render/SpriteRenderer.h"

namespace soul {

// Small builders shared by the ship's prefab and its weapons' attachments.

/// A new child of `root` named `name`, at `at` in `root`'s space.
platform::GameObject& Child(platform::GameObject& root, const char* name,
                            platform::vec3 at = platform::vec3(0.0f));

/// An additive (glowing) sprite on `obj`.
platform::SpriteRenderer& Neon(platform::GameObject& obj, const platform::Sprite& sprite,
                               platform::vec4 colour, int order);

}  // namespace soul
