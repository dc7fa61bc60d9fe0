#pragma once

#include <functional>
#include <string>

#include "platform/core/Math.h"

namespace platform {

class GameObject;
class Transform;

/// A template object: a name plus a factory that builds the tree, wires its
/// internal references and sets its designer values on the given root.
struct Prefab {
    std::string name;
    std::function<void(GameObject& root)> build;

    explicit operator bool() const { return static_cast<bool>(build); }
};

/// Builds a fresh copy of `prefab` in the active scene. Its components wake
/// (Awake, OnEnable) only once the whole tree is built.
GameObject& Instantiate(const Prefab& prefab, vec3 position = vec3(0.0f),
                        quat rotation = quat(1, 0, 0, 0), Transform* parent = nullptr);

}  // namespace platform
