#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace platform {
namespace {

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
// Child shapes are placed from float transforms: smaller changes are noise, not a move.
constexpr float kShapeTolerance = 1e-5f;
// Box2D caps travel at 2 units and turning at a quarter turn per step (b2_maxTranslation,
// b2_maxRotation, fixed in the library's build); a step that would pass either is split.
constexpr float kMaxTravelPerSubStep = 1.9f;
constexpr float kMaxTurnPerSubStep = 0.45f * b2_pi;
constexpr int kMaxSubSteps = 16;

b2Vec2 B2(vec2 v) {
    return {v.x, v.y};
}
vec2 V2(const b2Vec2& v) {
    return {v.x, v.y};
}
float AngleOf(const Transform& t) {
    return glm::radians(t.eulerZ());
}

b2BodyType B2Type(RigidbodyType2D t) {
    switch (t) {
        case RigidbodyType2D::Dynamic:
            return b2_dynamicBody;
        case RigidbodyType2D::Kinematic:
            return b2_kinematicBody;
        case RigidbodyType2D::Static:
            return b2_staticBody;
    }
    return b2_dynamicBody;
}

int LayerIndex(const GameObject& obj) {
    const int l = obj.layer();
    return l >= 0 && l < LayerMask::kLayerCount ? l : 0;
}

bool Near(vec2 a, vec2 b) {
    return std::abs(a.x - b.x) <= kShapeTolerance && std::abs(a.y - b.y) <= kShapeTolerance;
}

class FixtureCollector final : public b2QueryCallback {
  public:
    explicit FixtureCollector(std::vector<b2Fixture*>& out) : out_(out) {}
    bool ReportFixture(b2Fixture* f) override {
        out_.push_back(f);
        return true;
    }

  private:
    std::vector<b2Fixture*>& out_;
};

}  // namespace

PhysicsWorld::PhysicsWorld(Scene& scene) : scene_(&scene), world_(B2(Physics2D::gravity())) {
    world_.SetAllowSleeping(false);
    world_.SetContactListener(this);
    world_.SetContactFilter(this);
    settingsVersion_ = Physics2D::settingsVersion_;
}

PhysicsWorld::~PhysicsWorld() {
    world_.SetContactListener(nullptr);
    // Only components that moved to another scene since the last sync are still here:
    // they rejoin the physics of the scene they now belong to.
    const std::vector<Rigidbody2D*> bodies = bodies_;
    const std::vector<Collider2D*> colliders = colliders_;
    for (Rigidbody2D* rb : bodies) {
        rb->world_ = nullptr;
        rb->body_ = nullptr;
        rb->colliders_.clear();
    }
    for (Collider2D* c : colliders) {
        c->world_ = nullptr;
        c->fixture_ = nullptr;
        c->staticBody_ = nullptr;
        c->attached_ = nullptr;
        c->pairKeys_.clear();
    }
    bodies_.clear();
    colliders_.clear();
    for (Rigidbody2D* rb : bodies) {
        Scene& home = rb->gameObject().scene();
        if (&home != scene_) home.Service<PhysicsWorld>().AddBody(*rb);
    }
    for (Collider2D* c : colliders) {
        Scene& home = c->gameObject().scene();
        if (&home != scene_) home.Service<PhysicsWorld>().AddCollider(*c);
    }
}

void PhysicsWorld::AddBody(Rigidbody2D& rb) {
    rb.world_ = this;
    rb.worldIndex_ = bodies_.size();
    rb.massDirty_ = true;
    bodies_.push_back(&rb);
    structureDirty_ = true;
    RefreshBodyTree(rb);
}

void PhysicsWorld::RemoveBody(Rigidbody2D& rb) {
    const std::vector<Collider2D*> attached = rb.colliders_;
    for (Collider2D* c : attached) {
        DestroyFixture(*c);
        Attach(*c, nullptr);
        c->dirty_ = true;
    }
    if (rb.body_) world_.DestroyBody(rb.body_);
    rb.body_ = nullptr;
    Rigidbody2D* last = bodies_.back();
    bodies_[rb.worldIndex_] = last;
    last->worldIndex_ = rb.worldIndex_;
    bodies_.pop_back();
    rb.world_ = nullptr;
    structureDirty_ = true;
}

void PhysicsWorld::BodyLeaving(Rigidbody2D& rb) {
    rb.forceRefresh_ = true;
    structureDirty_ = true;
    // Every collider leaves before any exit is called: an exit may change the list.
    for (Collider2D* c : rb.colliders_) MarkLeaving(*c);
    if (!dispatching_) FlushLeavingExits();
}

void PhysicsWorld::RefreshBodyTree(Rigidbody2D& rb) {
    for (Collider2D* c : rb.gameObject().GetComponentsInChildren<Collider2D>(true))
        c->dirty_ = true;
    structureDirty_ = true;
}

void PhysicsWorld::AddCollider(Collider2D& c) {
    c.world_ = this;
    c.id_ = nextColliderId_++;
    c.worldIndex_ = colliders_.size();
    c.dirty_ = true;
    c.syncedVersion_ = ~0ull;
    // Room for a crowd of partners up front, so contacts that come and go allocate nothing.
    c.pairKeys_.reserve(16);
    colliders_.push_back(&c);
    structureDirty_ = true;
}

void PhysicsWorld::RemoveCollider(Collider2D& c) {
    PairsOf(c, pairScratch_);
    for (uint32_t i : pairScratch_) KillPair(pairs_[i]);
    DestroyFixture(c);
    Attach(c, nullptr);
    std::erase(overlapTriggers_, &c);
    Collider2D* last = colliders_.back();
    colliders_[c.worldIndex_] = last;
    last->worldIndex_ = c.worldIndex_;
    colliders_.pop_back();
    c.world_ = nullptr;
    structureDirty_ = true;
}

void PhysicsWorld::OnLayerChanged(GameObject& obj) {
    for (Collider2D* c : obj.GetComponents<Collider2D>()) {
        if (c->world_ != this || !c->fixture_) continue;
        b2Filter filter = c->fixture_->GetFilterData();
        filter.groupIndex = static_cast<int16_t>(LayerIndex(obj));
        c->fixture_->SetFilterData(filter);  // refilters its contacts
    }
}

void PhysicsWorld::SyncSettings() {
    if (settingsVersion_ == Physics2D::settingsVersion_) return;
    settingsVersion_ = Physics2D::settingsVersion_;
    world_.SetGravity(B2(Physics2D::gravity()));
    for (b2Body* b = world_.GetBodyList(); b; b = b->GetNext()) {
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) f->Refilter();
    }
}

void PhysicsWorld::Sync() {
    const bool structural = !dispatching_;
    if (structural) SyncSettings();
    // Objects change scene rarely: while none has, nothing here can have left.
    const uint64_t moved = Scene::objectsMoved();
    const bool checkScenes = moved != seenObjectsMoved_;
    for (size_t i = 0; i < bodies_.size(); ++i) {
        Rigidbody2D& rb = *bodies_[i];
        if (checkScenes && &rb.gameObject().scene() != scene_) {
            strayBodies_.push_back(&rb);
            continue;
        }
        SyncBody(rb, structural);
    }
    for (size_t i = 0; i < colliders_.size(); ++i) {
        Collider2D& c = *colliders_[i];
        if (checkScenes && &c.gameObject().scene() != scene_) {
            strayColliders_.push_back(&c);
            continue;
        }
        SyncCollider(c, structural);
    }
    if (!structural) {
        strayBodies_.clear();
        strayColliders_.clear();
        return;
    }
    for (Rigidbody2D* rb : bodies_) {
        if (rb->massDirty_) ApplyMass(*rb);
        if (rb->hasPending_) ApplyPending(*rb);
    }
    MigrateStrays();
    seenObjectsMoved_ = moved;
    if (structureDirty_) RebuildOverlapTriggers();
}

void PhysicsWorld::MigrateStrays() {
    if (strayBodies_.empty() && strayColliders_.empty()) return;
    std::vector<Rigidbody2D*> bodies;
    std::vector<Collider2D*> colliders;
    bodies.swap(strayBodies_);
    colliders.swap(strayColliders_);
    for (Collider2D* c : colliders) RemoveCollider(*c);
    for (Rigidbody2D* rb : bodies) RemoveBody(*rb);
    for (Rigidbody2D* rb : bodies) rb->gameObject().scene().Service<PhysicsWorld>().AddBody(*rb);
    for (Collider2D* c : colliders) c->gameObject().scene().Service<PhysicsWorld>().AddCollider(*c);
}

void PhysicsWorld::SyncBody(Rigidbody2D& rb, bool structural) {
    const bool want = rb.isActiveAndEnabled();
    Transform& t = rb.transform();
    if (!rb.body_) {
        if (!want || !structural) return;
        b2BodyDef def;
        def.type = B2Type(rb.bodyType_);
        rb.lastPosition_ = vec2(t.position());
        rb.lastAngle_ = AngleOf(t);
        def.position = B2(rb.lastPosition_);
        def.angle = rb.lastAngle_;
        def.linearVelocity = B2(rb.velocity_);
        def.angularVelocity = rb.freezeRotation_ ? 0.0f : glm::radians(rb.angularVelocity_);
        def.linearDamping = rb.drag_;
        def.angularDamping = rb.angularDrag_;
        def.gravityScale = rb.gravityScale_;
        def.fixedRotation = rb.freezeRotation_;
        def.allowSleep = false;
        def.userData.pointer = reinterpret_cast<uintptr_t>(&rb);
        rb.body_ = world_.CreateBody(&def);
        rb.syncedVersion_ = t.version();
        rb.typeDirty_ = false;
        rb.forceRefresh_ = false;
        rb.massDirty_ = true;
        structureDirty_ = true;
    }
    b2Body& body = *rb.body_;
    if (structural) {
        if (rb.typeDirty_) {
            rb.typeDirty_ = false;
            body.SetType(B2Type(rb.bodyType_));
            rb.massDirty_ = true;
            structureDirty_ = true;
        }
        // Dropping Box2D's contacts makes a body that left and came back begin afresh.
        if (rb.forceRefresh_) {
            rb.forceRefresh_ = false;
            if (body.IsEnabled()) body.SetEnabled(false);
        }
        if (body.IsEnabled() != want) body.SetEnabled(want);
    }
    if (!want || !body.IsEnabled()) return;
    const uint64_t v = t.version();
    if (v != rb.syncedVersion_) {
        rb.syncedVersion_ = v;
        const vec2 p(t.position());
        const float a = AngleOf(t);
        if (p != rb.lastPosition_ || a != rb.lastAngle_) {
            body.SetTransform(B2(p), a);
            rb.lastPosition_ = p;
            rb.lastAngle_ = a;
        }
    }
}

void PhysicsWorld::SyncCollider(Collider2D& c, bool structural) {
    const Transform& t = c.transform();
    const uint64_t v = t.version();
    if (!c.dirty_ && !c.forceRebuild_ && v == c.syncedVersion_) return;
    if (!structural) {
        // Mid-dispatch only a static collider's own body may move; the rest waits.
        if (!c.dirty_ && !c.forceRebuild_ && c.staticBody_) {
            c.syncedVersion_ = v;
            c.staticBody_->SetTransform(B2(vec2(t.position())), AngleOf(t));
        }
        return;
    }
    c.syncedVersion_ = v;
    c.dirty_ = false;
    Rigidbody2D* rb = c.gameObject().GetComponentInParent<Rigidbody2D>();
    if (rb && rb->world_ != this) rb = nullptr;
    if (c.attached_ && c.attached_ != rb) c.attached_->massDirty_ = true;
    Attach(c, rb);
    const bool want = c.isActiveAndEnabled() && (!rb || rb->isActiveAndEnabled());
    if (!want || c.forceRebuild_) {
        c.forceRebuild_ = false;
        DestroyFixture(c);
    }
    if (!want) return;
    if (rb && !rb->body_) {
        c.dirty_ = true;  // the body is made at the next sync
        return;
    }

    const vec2 size = c.ScaledSize();
    const vec3 scale = t.lossyScale();
    vec2 center = c.offset_ * vec2(scale);
    float angle = 0.0f;
    if (rb && &rb->gameObject() != &c.gameObject()) {
        const b2Transform& bx = rb->body_->GetTransform();
        const vec3 world = t.TransformPoint(vec3(c.offset_, 0.0f));
        center = V2(b2MulT(bx.q, B2(vec2(world)) - bx.p));
        angle = AngleOf(t) - bx.q.GetAngle();
    }
    b2Body* target = rb ? rb->body_ : c.staticBody_;
    if (c.fixture_ && c.fixture_->GetBody() == target && Near(center, c.builtCenter_) &&
        std::abs(angle - c.builtAngle_) <= kShapeTolerance && size == c.builtSize_ &&
        c.isTrigger_ == c.builtTrigger_) {
        if (c.staticBody_) c.staticBody_->SetTransform(B2(vec2(t.position())), AngleOf(t));
        return;
    }
    DestroyFixture(c);
    if (!rb) {
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position = B2(vec2(t.position()));
        def.angle = AngleOf(t);
        c.staticBody_ = world_.CreateBody(&def);
        target = c.staticBody_;
    }
    BuildFixture(c, target, center, angle, size);
    if (rb) rb->massDirty_ = true;
    structureDirty_ = true;
}

void PhysicsWorld::Attach(Collider2D& c, Rigidbody2D* rb) {
    if (c.attached_ == rb) return;
    ++attachChanges_;  // its body's object hears its contacts now
    if (c.attached_) std::erase(c.attached_->colliders_, &c);
    c.attached_ = rb;
    if (rb) rb->colliders_.push_back(&c);
}

void PhysicsWorld::BuildFixture(Collider2D& c, b2Body* body, vec2 center, float angle, vec2 size) {
    b2FixtureDef fd;
    fd.density = 1.0f;
    fd.friction = c.friction_;
    fd.restitution = c.bounciness_;
    fd.isSensor = c.isTrigger_;
    fd.userData.pointer = reinterpret_cast<uintptr_t>(&c);
    // Our contact filter replaces Box2D's, so the group index is free to carry the layer
    // where the filter finds it without a trip to the object.
    fd.filter.groupIndex = static_cast<int16_t>(LayerIndex(c.gameObject()));
    b2PolygonShape box;
    b2CircleShape circle;
    if (c.kind_ == Collider2D::Kind::Box) {
        box.SetAsBox(size.x, size.y, B2(center), angle);
        fd.shape = &box;
    } else {
        circle.m_p = B2(center);
        circle.m_radius = size.x;
        fd.shape = &circle;
    }
    c.fixture_ = body->CreateFixture(&fd);
    c.builtCenter_ = center;
    c.builtAngle_ = angle;
    c.builtSize_ = size;
    c.builtTrigger_ = c.isTrigger_;
    c.minExtent_ = std::min(size.x, size.y);
}

void PhysicsWorld::DestroyFixture(Collider2D& c) {
    if (c.fixture_) {
        b2Body* body = c.fixture_->GetBody();
        body->DestroyFixture(c.fixture_);
        c.fixture_ = nullptr;
        if (c.attached_) c.attached_->massDirty_ = true;
        structureDirty_ = true;
    }
    if (c.staticBody_) {
        world_.DestroyBody(c.staticBody_);
        c.staticBody_ = nullptr;
    }
}

void PhysicsWorld::ApplyMass(Rigidbody2D& rb) {
    rb.massDirty_ = false;
    if (!rb.body_) return;
    // Its shapes changed: the distance it may move per step without a sweep, too.
    rb.sweepDistance_ = std::numeric_limits<float>::infinity();
    bool onlySensors = rb.body_->GetFixtureList() != nullptr;
    for (b2Fixture* f = rb.body_->GetFixtureList(); f; f = f->GetNext()) {
        rb.sweepDistance_ = std::min(rb.sweepDistance_, ColliderOf(f)->minExtent_);
        onlySensors = onlySensors && f->IsSensor();
    }
    SetSensorProxy(rb, rb.bodyType_ == RigidbodyType2D::Kinematic && onlySensors);
    if (rb.bodyType_ != RigidbodyType2D::Dynamic) return;
    rb.body_->ResetMassData();
    b2MassData md;
    rb.body_->GetMassData(&md);
    // The designer gives the mass; the shapes give only how it is spread.
    md.I = md.mass > 0.0f ? md.I * rb.mass_ / md.mass : 0.0f;
    md.mass = rb.mass_;
    rb.body_->SetMassData(&md);
}

void PhysicsWorld::SetSensorProxy(Rigidbody2D& rb, bool on) {
    // Box2D pairs nothing with a kinematic body but dynamic ones. A kinematic body made only
    // of triggers pushes nothing and is pushed by nothing, so it can be a dynamic body in
    // Box2D (no gravity, no damping, no forces) and Box2D finds all its overlaps itself:
    // with pickups, walls and other shots, without a query of ours per body per step.
    b2Body& body = *rb.body_;
    rb.sensorProxy_ = on;
    const b2BodyType want = on ? b2_dynamicBody : B2Type(rb.bodyType_);
    if (body.GetType() != want) {
        body.SetType(want);
        structureDirty_ = true;
    }
    body.SetGravityScale(on ? 0.0f : rb.gravityScale_);
    body.SetLinearDamping(on ? 0.0f : rb.drag_);
    body.SetAngularDamping(on ? 0.0f : rb.angularDrag_);
}

void PhysicsWorld::ApplyPending(Rigidbody2D& rb) {
    b2Body* body = rb.body_;
    if (!body || !body->IsEnabled()) return;
    if (rb.bodyType_ != RigidbodyType2D::Dynamic) {
        // Forces do not move a body that only goes where it is told.
        rb.hasPending_ = false;
        rb.pendingForce_ = rb.pendingImpulse_ = vec2(0.0f);
        rb.pendingTorque_ = rb.pendingAngularImpulse_ = 0.0f;
        return;
    }
    // After the mass is set, so an impulse gives the speed the designer's mass implies.
    rb.hasPending_ = false;
    body->ApplyForceToCenter(B2(rb.pendingForce_), true);
    body->ApplyLinearImpulseToCenter(B2(rb.pendingImpulse_), true);
    body->ApplyTorque(rb.pendingTorque_, true);
    body->ApplyAngularImpulse(rb.pendingAngularImpulse_, true);
    rb.pendingForce_ = rb.pendingImpulse_ = vec2(0.0f);
    rb.pendingTorque_ = rb.pendingAngularImpulse_ = 0.0f;
}

void PhysicsWorld::RebuildOverlapTriggers() {
    structureDirty_ = false;
    overlapTriggers_.clear();
    // Box2D pairs everything with a dynamic body (sensor-only kinematic bodies are dynamic
    // there); what is left is a kinematic body's shapes against static and kinematic ones,
    // and those bodies ask for their own.
    for (Collider2D* c : colliders_) {
        const Rigidbody2D* rb = c->attached_;
        if (!c->fixture_ || !rb || rb->bodyType_ != RigidbodyType2D::Kinematic) continue;
        if (rb->sensorProxy_) continue;
        overlapTriggers_.push_back(c);
    }
}

void PhysicsWorld::QueryFixtures(const b2AABB& box, std::vector<b2Fixture*>& out) const {
    out.clear();
    FixtureCollector collector(out);
    world_.QueryAABB(&collector, box);
}

void PhysicsWorld::OnPhysicsStep(float dt) {
    Sync();
    const int subSteps = BeforeStep(dt);
    lastSubSteps_ = subSteps;
    if (subSteps == 1) {
        world_.Step(dt, kVelocityIterations, kPositionIterations);
    } else {
        // Forces are meant for the whole step.
        world_.SetAutoClearForces(false);
        for (int i = 0; i < subSteps; ++i) {
            world_.Step(dt / static_cast<float>(subSteps), kVelocityIterations,
                        kPositionIterations);
        }
        world_.ClearForces();
        world_.SetAutoClearForces(true);
        // A zero step only updates contacts: what a fast body passed through between two
        // sub-steps is left by the step's end, as the sweep finds it.
        world_.Step(0.0f, kVelocityIterations, kPositionIterations);
    }
    AfterStep(dt);  // and writes the bodies back to their transforms
    OverlapPass();
    SweepPass();
    CollectEvents();
    DispatchEvents();
    CompactPairs();
}

int PhysicsWorld::BeforeStep(float dt) {
    float maxTravel = 0.0f;
    float maxTurn = 0.0f;
    for (Rigidbody2D* rb : bodies_) {
        b2Body* body = rb->body_;
        rb->fast_ = false;
        rb->placed_ = false;
        if (!body || !body->IsEnabled() || rb->bodyType_ == RigidbodyType2D::Static) continue;
        rb->stepStart_ = V2(body->GetPosition());
        rb->stepStartAngle_ = body->GetAngle();
        rb->savedVelocity_ = V2(body->GetLinearVelocity());
        rb->savedAngularVelocity_ = body->GetAngularVelocity();
        if (rb->movePosition_) {
            body->SetLinearVelocity(B2((*rb->movePosition_ - rb->stepStart_) / dt));
        }
        if (rb->moveRotation_) {
            const float turn = DeltaAngle(glm::degrees(rb->stepStartAngle_), *rb->moveRotation_);
            body->SetAngularVelocity(glm::radians(turn) / dt);
        }
        const float speed = body->GetLinearVelocity().Length();
        maxTravel = std::max(maxTravel, speed * dt);
        maxTurn = std::max(maxTurn, std::abs(body->GetAngularVelocity()) * dt);
        // Box2D sweeps a bullet against other moving bodies too, so a fast body cannot pass
        // through the ship between two (sub-)steps.
        if (rb->bodyType_ == RigidbodyType2D::Dynamic) {
            const bool fast = speed * dt > rb->sweepDistance_;
            if (body->IsBullet() != fast) body->SetBullet(fast);
        }
    }
    if (maxTravel <= kMaxTravelPerSubStep && maxTurn <= kMaxTurnPerSubStep) return 1;
    const float parts = std::max(maxTravel / kMaxTravelPerSubStep, maxTurn / kMaxTurnPerSubStep);
    return std::min(static_cast<int>(std::ceil(parts)), kMaxSubSteps);
}

void PhysicsWorld::AfterStep(float dt) {
    anyFast_ = false;
    for (Rigidbody2D* rb : bodies_) {
        b2Body* body = rb->body_;
        if (!body || !body->IsEnabled() || rb->bodyType_ == RigidbodyType2D::Static) continue;
        const bool moved = rb->movePosition_.has_value();
        const bool turned = rb->moveRotation_.has_value();
        if (rb->bodyType_ == RigidbodyType2D::Kinematic) {
            // Box2D caps any body at two units per step; a kinematic one goes where it is
            // told, so fast shots keep their speed.
            const vec2 v = moved ? (*rb->movePosition_ - rb->stepStart_) / dt : rb->savedVelocity_;
            const vec2 want = moved ? *rb->movePosition_ : rb->stepStart_ + v * dt;
            if (V2(body->GetLinearVelocity()) != v || moved) {
                body->SetTransform(B2(want), body->GetAngle());
                body->SetLinearVelocity(B2(v));
                rb->placed_ = true;
            }
        }
        if (moved) body->SetLinearVelocity(B2(rb->savedVelocity_));
        if (turned) body->SetAngularVelocity(rb->savedAngularVelocity_);
        rb->movePosition_.reset();
        rb->moveRotation_.reset();
        const vec2 travel = V2(body->GetPosition()) - rb->stepStart_;
        rb->fast_ = glm::dot(travel, travel) > rb->sweepDistance_ * rb->sweepDistance_;
        anyFast_ = anyFast_ || rb->fast_;
        // In the same pass, while the body is at hand.
        WriteBack(*rb);
    }
}

void PhysicsWorld::WriteBack(Rigidbody2D& rb) {
    const b2Body* body = rb.body_;
    const vec2 p = V2(body->GetPosition());
    const float a = body->GetAngle();
    if (p == rb.lastPosition_ && a == rb.lastAngle_) return;
    Transform& t = rb.transform();
    const uint64_t before = t.version();
    if (p != rb.lastPosition_) t.SetPosition(vec3(p, t.position().z));
    if (a != rb.lastAngle_) t.SetRotation(QuatZ(glm::degrees(a)));
    rb.lastPosition_ = p;
    rb.lastAngle_ = a;
    // Written by physics, not moved by code: the next sync must not teleport the body or
    // rebuild its shapes. Every attached collider sits at or below the body's transform,
    // so its version grew by the same amount; one moved by code stays out of step.
    const uint64_t delta = t.version() - before;
    rb.syncedVersion_ += delta;
    for (Collider2D* c : rb.colliders_) c->syncedVersion_ += delta;
}

void PhysicsWorld::OverlapPass() {
    for (size_t i = 0; i < overlapTriggers_.size(); ++i) {
        Collider2D& self = *overlapTriggers_[i];
        b2Fixture* f = self.fixture_;
        if (!f) continue;
        b2Body* body = f->GetBody();
        if (!body->IsEnabled()) continue;
        b2AABB box;
        f->GetShape()->ComputeAABB(&box, body->GetTransform(), 0);
        QueryFixtures(box, scratch_);
        for (b2Fixture* g : scratch_) {
            b2Body* other = g->GetBody();
            // Box2D pairs anything with a dynamic body itself; solids only meet triggers here.
            if (other == body || other->GetType() == b2_dynamicBody) continue;
            if (!self.builtTrigger_ && !g->IsSensor()) continue;
            if (!ShouldCollide(f, g)) continue;
            if (!b2TestOverlap(f->GetShape(), 0, g->GetShape(), 0, body->GetTransform(),
                               other->GetTransform())) {
                continue;
            }
            GetOrCreatePair(self, *ColliderOf(g)).overlap = true;
        }
    }
}

void PhysicsWorld::SweepPass() {
    if (!anyFast_) return;
    for (size_t i = 0; i < bodies_.size(); ++i) {
        Rigidbody2D* rb = bodies_[i];
        if (!rb->fast_) continue;
        for (Collider2D* c : rb->colliders_) {
            if (c->fixture_) SweepCollider(*c, *rb);
        }
    }
}

void PhysicsWorld::SweepCollider(Collider2D& c, Rigidbody2D& rb) {
    const b2Body* body = rb.body_;
    // Moving less than its own half size per step, a shape cannot jump over anything.
    const vec2 travel = V2(body->GetPosition()) - rb.stepStart_;
    if (glm::dot(travel, travel) <= c.minExtent_ * c.minExtent_) return;
    b2Transform from;
    from.Set(B2(rb.stepStart_), rb.stepStartAngle_);
    // Box2D's broad phase has already paired a dynamic body with everything its fattened box
    // met on the way, unless the step was split or the body was put in place after it.
    const bool paired = body->GetType() == b2_dynamicBody && lastSubSteps_ == 1 && !rb.placed_;
    SweepCollider(c, from, body->GetTransform(), paired);
}

void PhysicsWorld::SweepCollider(Collider2D& c, const b2Transform& from, const b2Transform& to,
                                 bool paired) {
    b2Fixture* f = c.fixture_;
    const b2Shape* shape = f->GetShape();
    const bool circle = shape->GetType() == b2Shape::e_circle;
    const b2Vec2 local = circle ? static_cast<const b2CircleShape*>(shape)->m_p : b2Vec2_zero;
    const b2Vec2 c0 = b2Mul(from, local);
    const b2Vec2 c1 = b2Mul(to, local);
    b2AABB a;
    if (circle) {
        const b2Vec2 r(shape->m_radius, shape->m_radius);
        a.lowerBound = b2Min(c0, c1) - r;
        a.upperBound = b2Max(c0, c1) + r;
    } else {
        b2AABB b;
        shape->ComputeAABB(&a, from, 0);
        shape->ComputeAABB(&b, to, 0);
        a.Combine(b);
    }
    std::vector<b2Fixture*>& candidates = sweepScratch_;
    if (paired) {
        candidates.clear();
        for (b2ContactEdge* e = f->GetBody()->GetContactList(); e; e = e->next) {
            // Touching when the step began: Box2D itself reports the pair this step.
            if (e->contact->IsTouching()) continue;
            b2Fixture* fa = e->contact->GetFixtureA();
            b2Fixture* fb = e->contact->GetFixtureB();
            if (fa == f) candidates.push_back(fb);
            if (fb == f) candidates.push_back(fa);
        }
    } else {
        QueryFixtures(a, candidates);
    }
    b2ShapeCastInput input;
    bool inputReady = false;
    for (b2Fixture* g : candidates) {
        // The box the other's shape swept this step: most candidates come from fattened
        // boxes and are nowhere near the path.
        if (!b2TestOverlap(a, g->GetAABB(0))) continue;
        b2Body* other = g->GetBody();
        if (other == f->GetBody()) continue;
        // Solid against solid is Box2D's own continuous collision.
        if (!c.builtTrigger_ && !g->IsSensor()) continue;
        if (!ShouldCollide(f, g)) continue;
        const b2Transform& xf = other->GetTransform();
        bool met = false;
        bool atEnd = false;
        if (circle && g->GetShape()->GetType() == b2Shape::e_circle) {
            // Circle against circle: the distance from the other's centre to the path.
            const auto* o = static_cast<const b2CircleShape*>(g->GetShape());
            const b2Vec2 p = b2Mul(xf, o->m_p);
            const float reach = shape->m_radius + o->m_radius;
            const b2Vec2 d = c1 - c0;
            const float len2 = b2Dot(d, d);
            const float t = len2 > 0.0f ? std::clamp(b2Dot(p - c0, d) / len2, 0.0f, 1.0f) : 0.0f;
            const b2Vec2 near = c0 + t * d;
            met = b2DistanceSquared(p, near) <= reach * reach;
            atEnd = met && b2DistanceSquared(p, c1) <= reach * reach;
        } else {
            // Candidates come from fattened boxes: most are not even near the path.
            b2AABB tight;
            g->GetShape()->ComputeAABB(&tight, xf, 0);
            if (!b2TestOverlap(a, tight)) continue;
            if (!inputReady) {
                inputReady = true;
                input.proxyB.Set(shape, 0);
                input.transformB = from;
                input.translationB = to.p - from.p;
            }
            input.proxyA.Set(g->GetShape(), 0);
            input.transformA = xf;
            b2ShapeCastOutput out;
            met = b2ShapeCast(&out, &input) ||
                  b2TestOverlap(g->GetShape(), 0, shape, 0, input.transformA, from);
            atEnd = met && b2TestOverlap(g->GetShape(), 0, shape, 0, input.transformA, to);
        }
        if (!met) continue;
        Pair& p = GetOrCreatePair(c, *ColliderOf(g));
        if (atEnd) {
            p.overlap = true;
        } else {
            p.swept = true;
        }
    }
}

}  // namespace platform
