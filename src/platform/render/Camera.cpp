#include "platform/render/Camera.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/render/Screen.h"

namespace platform {
namespace {

std::vector<Camera*>& Enabled() {
    static std::vector<Camera*> cameras;
    return cameras;
}
uint64_t g_sequence = 0;

}  // namespace

float Camera::aspect() const {
    return static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
}

vec3 Camera::ViewportToWorldPoint(vec3 v) const {
    const Transform& t = transform();
    const vec2 local = (vec2(v) - vec2(0.5f)) * viewSize();
    const vec3 p = t.position() + t.rotation() * vec3(local, 0.0f);
    return vec3(vec2(p), t.position().z + v.z);
}

vec3 Camera::WorldToViewportPoint(vec3 w) const {
    const Transform& t = transform();
    const vec3 local = glm::inverse(t.rotation()) * (w - t.position());
    const vec2 v = vec2(local) / viewSize() + vec2(0.5f);
    return vec3(v, w.z - t.position().z);
}

vec3 Camera::ScreenToViewportPoint(vec3 s) {
    return vec3(s.x / Screen::width(), s.y / Screen::height(), s.z);
}

vec3 Camera::ViewportToScreenPoint(vec3 v) {
    return vec3(v.x * Screen::width(), v.y * Screen::height(), v.z);
}

vec3 Camera::ScreenToWorldPoint(vec3 s) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(s));
}

vec3 Camera::WorldToScreenPoint(vec3 w) const {
    return ViewportToScreenPoint(WorldToViewportPoint(w));
}

bool Camera::Sees(vec2 lo, vec2 hi) const {
    // The rectangle's corners in the camera's frame; a rotated camera sees its own box.
    const Transform& t = transform();
    const quat inv = glm::inverse(t.rotation());
    const vec2 half = viewSize() / 2.0f;
    vec2 cmin(1e30f), cmax(-1e30f);
    for (vec2 c : {lo, hi, vec2(lo.x, hi.y), vec2(hi.x, lo.y)}) {
        const vec2 l = vec2(inv * (vec3(c, 0.0f) - vec3(vec2(t.position()), 0.0f)));
        cmin = glm::min(cmin, l);
        cmax = glm::max(cmax, l);
    }
    return cmax.x > -half.x && cmin.x < half.x && cmax.y > -half.y && cmin.y < half.y;
}

Camera* Camera::main() {
    Camera* first = nullptr;
    for (Camera* c : allCameras()) {
        if (c->gameObject().CompareTag("MainCamera")) return c;
        if (!first) first = c;
    }
    return first;
}

const std::vector<Camera*>& Camera::allCameras() {
    // Kept between calls so drawing a frame allocates nothing; refilled each time because
    // depth may change at any moment. A call made while walking an earlier answer rewrites
    // it with the same cameras in the same order.
    static std::vector<Camera*> out;
    out.assign(Enabled().begin(), Enabled().end());
    std::sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) {
        if (a->depth != b->depth) return a->depth < b->depth;
        return a->sequence_ < b->sequence_;
    });
    return out;
}

void Camera::OnEnable() {
    if (sequence_ == 0) sequence_ = ++g_sequence;
    Enabled().push_back(this);
}

void Camera::OnDisable() {
    std::erase(Enabled(), this);
}

Camera::~Camera() {
    std::erase(Enabled(), this);
}

}  // namespace platform
