/*
 * Keeps a tree in which a transform stores just its local pose, and world values are worked out by
 * walking up the parents at every call. The world setters convert into the parent's space and end
 * in the local setters, which raise the version. The links between parent and child are raw
 * pointers held on both sides, so SetParent and DetachFromParent change them together.
 */
#include "platform/core/Transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/GameObject.h"

namespace platform {

void Transform::SetLocalPosition(vec3 p) {
    localPosition_ = p;
    Touch();
}

void Transform::SetLocalRotation(quat q) {
    localRotation_ = glm::normalize(q);
    Touch();
}

void Transform::SetLocalScale(vec3 s) {
    localScale_ = s;
    Touch();
}

glm::mat4 Transform::localToWorldMatrix() const {
    // Applies scale first, then rotation, then translation, the same order as TransformPoint.
    glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                  glm::scale(glm::mat4(1.0f), localScale_);
    return parent_ ? parent_->localToWorldMatrix() * m : m;
}

vec3 Transform::position() const {
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(vec3 p) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

quat Transform::rotation() const {
    return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(quat q) {
    SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}

vec3 Transform::lossyScale() const {
    return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

void Transform::SetUp(vec2 dir) {
    // A direction of almost no length has no usable angle, so the rotation stays as it was.
    if (glm::dot(dir, dir) < 1e-12f) return;
    SetEulerZ(DirectionAngle(dir) - 90.0f);
}

vec3 Transform::TransformPoint(vec3 local) const {
    const vec3 p = localRotation_ * (local * localScale_) + localPosition_;
    return parent_ ? parent_->TransformPoint(p) : p;
}

vec3 Transform::InverseTransformPoint(vec3 world) const {
    // Undoes TransformPoint from the outside in: parent, position, rotation, scale. Unrotated at x
    // 3 with scale 2, world x 7 gives (7 - 3) / 2 = 2. An axis scaled by 0 cannot be undone and
    // gives 0.
    const vec3 inParent = parent_ ? parent_->InverseTransformPoint(world) : world;
    const vec3 unrotated = glm::inverse(localRotation_) * (inParent - localPosition_);
    auto safeDiv = [](float a, float b) { return b != 0.0f ? a / b : 0.0f; };
    return {safeDiv(unrotated.x, localScale_.x), safeDiv(unrotated.y, localScale_.y),
            safeDiv(unrotated.z, localScale_.z)};
}

void Transform::DetachFromParent() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    for (Transform* p = parent; p; p = p->parent_) {
        if (p == this) return;  // would make a cycle
    }
    // The world pose is read before relinking, since these getters go through parent_.
    const vec3 pos = position();
    const quat rot = rotation();
    const vec3 scale = lossyScale();
    DetachFromParent();
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        // The setters now convert through the new parent: world x 5 under an unrotated, unscaled
        // parent at x 2 becomes local x 3.
        SetPosition(pos);
        SetRotation(rot);
        const vec3 ps = parent_ ? parent_->lossyScale() : vec3(1.0f);
        auto safeDiv = [](float a, float b) { return b != 0.0f ? a / b : a; };
        SetLocalScale({safeDiv(scale.x, ps.x), safeDiv(scale.y, ps.y), safeDiv(scale.z, ps.z)});
    }
    // Needed when the world pose is not kept, as no setter has raised the version then.
    Touch();
    owner_->OnParentChanged();
}

Transform* Transform::Find(std::string_view path) const {
    const size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (Transform* c : children_) {
        if (c->owner_->name == head) {
            if (slash == std::string_view::npos) return c;
            // When the rest of the path is missing here, the search goes on to later siblings of
            // the same name.
            if (Transform* t = c->Find(path.substr(slash + 1))) return t;
        }
    }
    return nullptr;
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == &other) return true;
    }
    return false;
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetAsLastSibling() {
    if (!parent_) return;
    auto& s = parent_->children_;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    s.push_back(this);
}

uint64_t Transform::version() const {
    uint64_t v = version_;
    // A change to an ancestor shows up in this sum, so setters need not visit their children: own
    // 3 and parent 2 give 5, and 6 once the parent moves.
    for (const Transform* t = parent_; t; t = t->parent_) v += t->version_;
    return v;
}

}  // namespace platform
