#pragma once

#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace platform {

class GameObject;

/// Position, rotation and scale of a game object, relative to its parent.
class Transform : public Object {
  public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}

    GameObject& gameObject() const { return *owner_; }

    vec3 localPosition() const { return localPosition_; }
    void SetLocalPosition(vec3 p);
    quat localRotation() const { return localRotation_; }
    void SetLocalRotation(quat q);
    vec3 localScale() const { return localScale_; }
    void SetLocalScale(vec3 s);

    vec3 position() const;
    void SetPosition(vec3 p);
    void SetPosition(vec2 p) { SetPosition(vec3(p, position().z)); }
    quat rotation() const;
    void SetRotation(quat q);
    /// World scale, ignoring rotation (the product of the scales up the tree).
    vec3 lossyScale() const;

    /// World angle about z in degrees.
    float eulerZ() const { return AngleZ(rotation()); }
    void SetEulerZ(float degrees) { SetRotation(QuatZ(degrees)); }
    float localEulerZ() const { return AngleZ(localRotation_); }
    void SetLocalEulerZ(float degrees) { SetLocalRotation(QuatZ(degrees)); }

    vec3 up() const { return rotation() * vec3(0, 1, 0); }
    vec3 right() const { return rotation() * vec3(1, 0, 0); }
    /// Points the local up axis along `dir` (a 2D direction in the xy plane).
    void SetUp(vec2 dir);

    void Translate(vec3 delta) { SetPosition(position() + delta); }
    void RotateZ(float degrees) { SetLocalRotation(localRotation_ * QuatZ(degrees)); }

    vec3 TransformPoint(vec3 local) const;
    vec3 InverseTransformPoint(vec3 world) const;
    glm::mat4 localToWorldMatrix() const;

    Transform* parent() const { return parent_; }
    /// Re-parents; with `worldPositionStays` the world pose is kept.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int i) const { return children_.at(static_cast<size_t>(i)); }
    const std::vector<Transform*>& children() const { return children_; }
    /// A direct child by name, or a path "a/b/c"; null when missing.
    Transform* Find(std::string_view path) const;
    Transform* root();
    bool IsChildOf(const Transform& other) const;
    int GetSiblingIndex() const;
    void SetAsLastSibling();

    /// Grows every time this transform or an ancestor changes (physics sync reads it).
    uint64_t version() const;

  private:
    friend class GameObject;
    friend class Scene;
    friend class Engine;
    void DetachFromParent();
    void Touch() { ++version_; }

    GameObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    vec3 localPosition_{0.0f};
    quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    vec3 localScale_{1.0f};
    uint64_t version_ = 0;
};

}  // namespace platform
