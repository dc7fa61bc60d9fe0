#pragma once

// Engine-internal: the only physics header that includes Box2D.

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <cstdint>
#include <vector>

#include "platform/core/EngineService.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace platform {

class Collider2D;
class Rigidbody2D;
class Scene;
struct Collision2D;

/// One scene's Box2D world: keeps bodies and shapes in step with their transforms, steps,
/// and turns Box2D's contacts (plus the pairs it cannot see) into contact calls.
class PhysicsWorld final : public SceneService, b2ContactListener, b2ContactFilter {
  public:
    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld() override;

    void OnPhysicsStep(float dt) override;
    void OnLayerChanged(GameObject& obj) override;

    void AddBody(Rigidbody2D& rb);
    void RemoveBody(Rigidbody2D& rb);
    /// The body was switched off: its colliders' partners get their exits now.
    void BodyLeaving(Rigidbody2D& rb);
    void AddCollider(Collider2D& c);
    void RemoveCollider(Collider2D& c);
    /// The collider was switched off: its partners get their exits now.
    void ColliderLeaving(Collider2D& c);
    /// Colliders under `rb` must find their body again.
    void RefreshBodyTree(Rigidbody2D& rb);

    /// Pushes transforms moved by code and pending changes into Box2D. While contact calls
    /// run, only poses move; shapes and bodies change after the calls.
    void Sync();

    b2World& world() { return world_; }
    Scene& scene() const { return *scene_; }

    /// A pair of colliders that touch (or did), in the order their first contact began.
    struct Pair {
        Ref<Collider2D> ref[2];
        Collider2D* col[2] = {nullptr, nullptr};
        uint64_t key = 0;
        b2Contact* contact = nullptr;
        int b2Touching = 0;
        bool began = false;    // this step
        bool overlap = false;  // this step: our own pass found them overlapping after it
        bool swept = false;    // this step: a sweep found them meeting during it
        bool left = false;     // a side was switched off: no more enters or stays
        bool entered = false;
        bool trigger = false;  // the kind it entered as
        bool delivered[2] = {false, false};
        bool alive = true;
        // Per side: the hearing epoch at which no component on its objects heard a stay of
        // this kind (0: not known), so stays nobody hears are neither built nor called.
        uint64_t deafToStaysAt[2] = {0, 0};
        vec2 beginVelocity{0.0f};  // side 0's velocity minus side 1's when they met
        vec2 beginNormal{0.0f};    // from side 0 to side 1
        vec2 beginPoints[2]{};
        int beginPointCount = 0;
    };

    static Collider2D* ColliderOf(b2Fixture* f) {
        return reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
    }
    /// Fixtures whose fat boxes touch `box`, in Box2D's tree order.
    void QueryFixtures(const b2AABB& box, std::vector<b2Fixture*>& out) const;

  private:
    /// Pair key to pair index: open addressing over a power-of-two table, so pairs that come
    /// and go every step allocate nothing once the table has grown.
    class PairIndex {
      public:
        /// The slot's value for `key`, inserting `value` when absent; `inserted` says which.
        uint32_t& FindOrInsert(uint64_t key, uint32_t value, bool& inserted);
        const uint32_t* Find(uint64_t key) const;
        void Erase(uint64_t key);
        void Clear();

      private:
        size_t SlotOf(uint64_t key) const;
        void Grow();
        std::vector<uint64_t> keys_;  // 0: empty (pair keys are never 0)
        std::vector<uint32_t> values_;
        size_t size_ = 0;
    };

    enum class EventType : uint8_t { Enter, Stay, Exit };
    struct Event {
        uint32_t pair;
        EventType type;
        bool trigger;
        int pointCount = 0;
        vec2 points[2]{};
        vec2 normal01{0.0f};  // from side 0 to side 1
        vec2 velocity01{0.0f};
    };

    // b2ContactListener / b2ContactFilter.
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;

    void SyncSettings();
    void SyncBody(Rigidbody2D& rb, bool structural);
    void SyncCollider(Collider2D& c, bool structural);
    void BuildFixture(Collider2D& c, b2Body* body, vec2 center, float angle, vec2 size);
    void DestroyFixture(Collider2D& c);
    void ApplyMass(Rigidbody2D& rb);
    void SetSensorProxy(Rigidbody2D& rb, bool on);
    void Attach(Collider2D& c, Rigidbody2D* rb);
    /// Indices of the collider's live pairs, oldest first, into `out`.
    void PairsOf(const Collider2D& c, std::vector<uint32_t>& out) const;
    void ApplyPending(Rigidbody2D& rb);
    void MigrateStrays();
    void RebuildOverlapTriggers();
    void FillContact(Pair& p, b2Contact* contact, vec2& normal01, vec2* points, int& count);
    vec2 VelocityOf(const Collider2D& c) const;

    /// Readies bodies for the step; returns how many Box2D steps it takes.
    int BeforeStep(float dt);
    void AfterStep(float dt);
    void OverlapPass();
    void SweepPass();
    void SweepCollider(Collider2D& c, Rigidbody2D& rb);
    /// `paired`: the candidates are the body's Box2D contacts rather than a tree query.
    void SweepCollider(Collider2D& c, const b2Transform& from, const b2Transform& to, bool paired);
    /// Pulls the body's pose from Box2D into its transform.
    void WriteBack(Rigidbody2D& rb);

    Pair* FindPair(Collider2D& a, Collider2D& b);
    Pair& GetOrCreatePair(Collider2D& a, Collider2D& b);
    void KillPair(Pair& p);
    void CollectEvents();
    void DispatchEvents();
    void Deliver(Pair& p, int side, EventType type, bool trigger, const Event* data);
    /// Changes whenever a component is added anywhere or a collider changes body: until
    /// then, objects deaf to stays stay deaf.
    uint64_t HearingEpoch() const;
    bool DeafToStays(const Pair& p, int side) const;
    void NoteStayHearing(Pair& p, int side, uint64_t epoch, const GameObject& obj,
                         const GameObject* bodyObj, bool trigger);
    /// Ends the collider's pairs and notes the exits its partners are owed.
    void MarkLeaving(Collider2D& c);
    void FlushLeavingExits();
    void CompactPairs();

    Scene* scene_;
    b2World world_;
    std::vector<Rigidbody2D*> bodies_;
    std::vector<Collider2D*> colliders_;
    uint32_t nextColliderId_ = 1;
    uint64_t settingsVersion_ = 0;
    uint64_t attachChanges_ = 0;
    uint64_t seenObjectsMoved_ = ~0ull;  // Scene::objectsMoved() at the last full sync
    bool dispatching_ = false;
    bool structureDirty_ = true;
    bool anyFast_ = false;
    int lastSubSteps_ = 1;

    std::vector<Pair> pairs_;
    PairIndex pairIndex_;
    size_t deadPairs_ = 0;
    std::vector<Event> events_;
    std::vector<std::pair<uint32_t, int>> leavingExits_;  // (pair, side) owed an exit
    std::vector<Collider2D*> overlapTriggers_;  // shapes Box2D cannot pair (kinematic bodies)
    std::vector<b2Fixture*> scratch_;
    std::vector<b2Fixture*> sweepScratch_;
    std::vector<uint32_t> pairScratch_;
    std::vector<std::pair<uint32_t, int>> exitScratch_;
    std::vector<Rigidbody2D*> strayBodies_;
    std::vector<Collider2D*> strayColliders_;
};

}  // namespace platform
