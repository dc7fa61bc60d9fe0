#pragma once

#include <cmath>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace platform {

using glm::quat;
using glm::vec2;
using glm::vec3;
using glm::vec4;

/// A rotation of `degrees` about the screen's normal (z).
inline quat QuatZ(float degrees) {
    return glm::angleAxis(glm::radians(degrees), vec3(0.0f, 0.0f, 1.0f));
}

/// The angle about z of a rotation, in degrees, in (-180, 180].
inline float AngleZ(const quat& q) {
    const vec3 r = q * vec3(1.0f, 0.0f, 0.0f);
    return glm::degrees(std::atan2(r.y, r.x));
}

/// Spherical interpolation, `t` clamped to [0, 1], taking the short way round.
inline quat Slerp(const quat& a, const quat& b, float t) {
    t = glm::clamp(t, 0.0f, 1.0f);
    quat bb = glm::dot(a, b) < 0.0f ? -b : b;
    return glm::normalize(glm::slerp(a, bb, t));
}

/// The signed angle in degrees from `a` to `b`, in (-180, 180].
inline float DeltaAngle(float a, float b) {
    float d = std::fmod(b - a, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d <= -180.0f) d += 360.0f;
    return d;
}

/// The angle in degrees of a 2D direction (0 along +x, counter-clockwise).
inline float DirectionAngle(vec2 d) {
    return glm::degrees(std::atan2(d.y, d.x));
}

inline float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

inline float Lerp(float a, float b, float t) {
    return a + (b - a) * glm::clamp(t, 0.0f, 1.0f);
}

/// Rounds to the nearest integer, halves to the even neighbour (2.5 -> 2).
int RoundHalfEven(double x);

}  // namespace platform
