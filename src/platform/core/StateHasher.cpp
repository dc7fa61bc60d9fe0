/*
 * Folds the state of a running game into one 64-bit number, so that two runs can be compared by
 * it. The typed Add overloads reduce their values to bytes and feed them to one byte loop, which
 * makes the result depend on order as well as content. Hash walks the live scenes, then the random
 * generator, then the contributors.
 */
#include "platform/core/StateHasher.h"

#include <cstdio>
#include <cstring>

#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/physics/Rigidbody2D.h"

namespace platform {

void StateHash::Add(const void* bytes, size_t size) {
    const auto* p = static_cast<const unsigned char*>(bytes);
    for (size_t i = 0; i < size; ++i) {
        value_ ^= p[i];
        value_ *= 1099511628211ull;
    }
}

void StateHash::Add(std::string_view text) {
    // The length goes in first, so that "ab" then "c" feeds different bytes from "a" then "bc".
    Add(static_cast<int64_t>(text.size()));
    Add(text.data(), text.size());
}

void StateHash::Add(int64_t v) {
    Add(&v, sizeof v);
}

void StateHash::Add(float v) {
    if (v == 0.0f) v = 0.0f;  // -0 and 0 are the same state
    uint32_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    Add(&bits, sizeof bits);
}

void StateHash::Add(vec2 v) {
    Add(v.x);
    Add(v.y);
}

void StateHash::Add(vec3 v) {
    Add(v.x);
    Add(v.y);
    Add(v.z);
}

void StateHash::Add(quat q) {
    Add(q.x);
    Add(q.y);
    Add(q.z);
    Add(q.w);
}

std::string StateHash::Hex(uint64_t value) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

void StateHasher::AddContributor(std::unique_ptr<StateHashContributor> contributor) {
    contributors_.push_back(std::move(contributor));
}

uint64_t StateHasher::Hash(Engine& engine) const {
    StateHash h;
    for (Scene* scene : engine.liveScenes()) {
        h.Add(std::string_view(scene->name()));
        for (GameObject* obj : scene->objects()) {
            // An inactive object adds nothing, not even its name, so switching one on or off
            // changes the hash.
            if (!obj->activeInHierarchy()) continue;
            h.Add(std::string_view(obj->name));
            h.Add(obj->transform().position());
            h.Add(obj->transform().rotation());
            // An object without a body adds no velocity at all, rather than a zero one.
            if (const auto* body = obj->GetComponent<Rigidbody2D>()) {
                h.Add(body->velocity());
                h.Add(body->angularVelocity());
            }
        }
    }
    const Random::State r = Random::state();
    h.Add(static_cast<int64_t>(r.state));
    h.Add(static_cast<int64_t>(r.inc));
    for (const auto& c : contributors_) c->AddTo(h);
    return h.value();
}

}  // namespace platform
