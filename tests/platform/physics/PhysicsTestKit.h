#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Core.h"
#include "platform/physics/Physics.h"
#include "support/SceneFixture.h"

namespace soul::test {

using namespace platform;

/// Writes down every contact call its object gets, with the physics step it came in.
class Recorder : public Component {
  public:
    struct Call {
        std::string what;   // "TriggerEnter", "CollisionStay", ...
        std::string other;  // the other collider's object
        int step;
        Collision2D collision;
    };
    std::vector<Call> calls;

    int Count(const std::string& what, const std::string& other = "") const {
        int n = 0;
        for (const Call& c : calls) n += c.what == what && (other.empty() || c.other == other);
        return n;
    }
    const Call* First(const std::string& what) const {
        for (const Call& c : calls) {
            if (c.what == what) return &c;
        }
        return nullptr;
    }
    /// The calls' names in order, with repeats of the same call folded: "Enter Stay Exit".
    std::string Sequence(const std::string& other = "") const {
        std::string out;
        std::string last;
        for (const Call& c : calls) {
            if (!other.empty() && c.other != other) continue;
            if (c.what == last) continue;
            out += (out.empty() ? "" : " ") + c.what;
            last = c.what;
        }
        return out;
    }

    void OnTriggerEnter2D(Collider2D& o) override { Add("TriggerEnter", o); }
    void OnTriggerStay2D(Collider2D& o) override { Add("TriggerStay", o); }
    void OnTriggerExit2D(Collider2D& o) override { Add("TriggerExit", o); }
    void OnCollisionEnter2D(const Collision2D& c) override {
        Add("CollisionEnter", *c.collider, c);
    }
    void OnCollisionStay2D(const Collision2D& c) override { Add("CollisionStay", *c.collider, c); }
    void OnCollisionExit2D(const Collision2D& c) override { Add("CollisionExit", *c.collider, c); }

    static inline int step = 0;  // counted by StepCounter

  private:
    void Add(const std::string& what, Collider2D& o, const Collision2D& c = {}) {
        calls.push_back({what, o.gameObject().name, step, c});
    }
};

/// Counts physics steps for the recorders.
class StepCounter : public Component {
  public:
    void FixedUpdate() override { ++Recorder::step; }
};

/// One physics step per frame (0.02 s), default physics settings.
class PhysicsTest : public ::testing::Test {
  protected:
    PhysicsTest() : fx(1, 0.02f) {
        Recorder::step = 0;
        fx.Build([](Scene& s) { s.CreateObject("clock").AddComponent<StepCounter>(); });
    }

    GameObject& Make(const std::string& name, vec2 pos) {
        GameObject& o = fx.Create(name);
        o.transform().SetPosition(vec3(pos, 0.0f));
        return o;
    }
    /// A dynamic ball of radius `r` moving at `v`.
    GameObject& Ball(const std::string& name, vec2 pos, vec2 v, float r = 0.25f) {
        GameObject& o = Make(name, pos);
        o.AddComponent<Rigidbody2D>().SetVelocity(v);
        o.AddComponent<CircleCollider2D>().SetRadius(r);
        o.AddComponent<Recorder>();
        return o;
    }
    /// A static box (no body).
    GameObject& Box(const std::string& name, vec2 pos, vec2 size, bool trigger = false) {
        GameObject& o = Make(name, pos);
        auto& box = o.AddComponent<BoxCollider2D>();
        box.SetSize(size);
        box.SetIsTrigger(trigger);
        o.AddComponent<Recorder>();
        return o;
    }
    static Recorder& Rec(GameObject& o) { return *o.GetComponent<Recorder>(); }

    SceneFixture fx;
};

}  // namespace soul::test
