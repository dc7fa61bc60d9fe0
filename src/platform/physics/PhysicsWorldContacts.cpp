// PhysicsWorld: contact pairs and their calls.
#include <algorithm>
#include <cassert>

#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"

namespace platform {
namespace {

vec2 V2(const b2Vec2& v) {
    return {v.x, v.y};
}

/// Calls `f` on every enabled component of `obj` that `hears`; callbacks may add components.
template <class Hears, class F>
void CallEnabled(GameObject& obj, Hears&& hears, F&& f) {
    // Indexing and re-reading size() on every pass keeps the walk valid when a callback grows the
    // list, where a range-for's iterators could dangle.
    const auto& comps = obj.components();
    for (size_t i = 0; i < comps.size(); ++i) {
        Component* c = comps[i].get();
        // Enabled state is read right before the call, so a component switched off by an earlier
        // callback in this walk is skipped.
        if (c->isActiveAndEnabled() && hears(*c)) f(*c);
    }
}

/// No component of `obj` answers the stay of this kind: each one has reached the base's
/// empty answer once, which holds for its class.
bool ObjectDeafToStays(const GameObject& obj, bool trigger) {
    for (const auto& c : obj.components()) {
        // Disabled components count too: one that hears stays keeps the object from being deaf, so
        // enabling it later needs no new epoch.
        if (trigger ? c->hearsTriggerStay() : c->hearsCollisionStay()) return false;
    }
    return true;
}

}  // namespace

bool PhysicsWorld::ShouldCollide(b2Fixture* a, b2Fixture* b) {
    // Each fixture carries its object's layer in the filter's group index (see BuildFixture).
    const int la = a->GetFilterData().groupIndex;
    const int lb = b->GetFilterData().groupIndex;
    // With layers 3 and 5 this reads bit 5 of collideMask_[3]. Only a's row is consulted, so the
    // answer does not depend on the order of the fixtures only while the table is symmetric.
    return ((Physics2D::collideMask_[la] >> lb) & 1u) != 0;
}

// The body's linear velocity alone: spin adds nothing at the contact point, and a collider without
// a fixture counts as still.
vec2 PhysicsWorld::VelocityOf(const Collider2D& c) const {
    const b2Body* body = c.fixture_ ? c.fixture_->GetBody() : nullptr;
    return body ? V2(body->GetLinearVelocity()) : vec2(0.0f);
}

size_t PhysicsWorld::PairIndex::SlotOf(uint64_t key) const {
    // Fibonacci hashing spreads the creation-ordered ids over the table.
    const uint64_t h = key * 0x9E3779B97F4A7C15ull;
    // The product's low 32 bits depend only on the key's low half, the higher id, so every pair
    // sharing that collider would clash there; the upper bits mix both ids. The mask needs a
    // non-empty, power-of-two table.
    return static_cast<size_t>(h >> 32) & (keys_.size() - 1);
}

uint32_t& PhysicsWorld::PairIndex::FindOrInsert(uint64_t key, uint32_t value, bool& inserted) {
    // Keeps the table at most half full, so each probe loop is sure to meet an empty slot and
    // stop. With 64 slots the 33rd key gives 66 > 64 and grows it; an unallocated table grows on
    // its first key.
    if ((size_ + 1) * 2 > keys_.size()) Grow();
    size_t i = SlotOf(key);
    while (keys_[i] != 0 && keys_[i] != key) i = (i + 1) & (keys_.size() - 1);
    inserted = keys_[i] == 0;
    if (inserted) {
        keys_[i] = key;
        values_[i] = value;
        ++size_;
    }
    // The reference points into values_, so it holds only until the next insert, which may grow
    // the table, or an erase, which may shift entries.
    return values_[i];
}

const uint32_t* PhysicsWorld::PairIndex::Find(uint64_t key) const {
    // Before the first insert there are no slots, and size() - 1 would wrap round.
    if (keys_.empty()) return nullptr;
    for (size_t i = SlotOf(key);; i = (i + 1) & (keys_.size() - 1)) {
        if (keys_[i] == key) return &values_[i];
        if (keys_[i] == 0) return nullptr;
    }
}

void PhysicsWorld::PairIndex::Erase(uint64_t key) {
    if (keys_.empty()) return;
    const size_t mask = keys_.size() - 1;
    size_t i = SlotOf(key);
    while (keys_[i] != key) {
        if (keys_[i] == 0) return;
        i = (i + 1) & mask;
    }
    // Shift later members of the run back, so no search stops early at the hole.
    for (size_t j = (i + 1) & mask; keys_[j] != 0; j = (j + 1) & mask) {
        const size_t home = SlotOf(keys_[j]);
        // An entry may fill the hole at i unless its home lies cyclically after i and up to j,
        // since its search would then never pass i. With i = 5, j = 7, home 6 stays and home 4
        // moves. Wrapped, with i = 62, j = 1, homes 63 and 0 stay and home 62 moves.
        const bool movable = i <= j ? (home <= i || home > j) : (home <= i && home > j);
        if (!movable) continue;
        keys_[i] = keys_[j];
        values_[i] = values_[j];
        // The moved entry's old slot is the new hole, so the scan goes on from there until the run
        // ends.
        i = j;
    }
    keys_[i] = 0;
    --size_;
}

void PhysicsWorld::PairIndex::Clear() {
    // A zero key alone marks a slot empty, so stale values can stay, and the capacity is kept for
    // refilling.
    std::fill(keys_.begin(), keys_.end(), 0);
    size_ = 0;
}

void PhysicsWorld::PairIndex::Grow() {
    std::vector<uint64_t> keys;
    std::vector<uint32_t> values;
    keys.swap(keys_);
    values.swap(values_);
    // Starting at 64 and doubling keeps the size a power of two, which SlotOf's mask relies on.
    keys_.assign(std::max<size_t>(64, keys.size() * 2), 0);
    values_.assign(keys_.size(), 0);
    size_ = 0;
    bool inserted = false;
    for (size_t i = 0; i < keys.size(); ++i) {
        // Homes depend on the table size, so entries are inserted afresh rather than copied. The
        // old table was at most half full, so this cannot grow again.
        if (keys[i] != 0) FindOrInsert(keys[i], values[i], inserted);
    }
}

PhysicsWorld::Pair* PhysicsWorld::FindPair(Collider2D& a, Collider2D& b) {
    // The lower id goes in the upper half, so both argument orders give one key: ids 7 and 3 make
    // (3 << 32) | 7 either way. GetOrCreatePair must build it identically.
    const uint64_t key =
        a.id_ < b.id_ ? (uint64_t{a.id_} << 32) | b.id_ : (uint64_t{b.id_} << 32) | a.id_;
    const uint32_t* index = pairIndex_.Find(key);
    return index ? &pairs_[*index] : nullptr;
}

// Side 0 is the collider with the lower id, whichever argument it came in as; normals and relative
// velocities are stored by that order.
PhysicsWorld::Pair& PhysicsWorld::GetOrCreatePair(Collider2D& a, Collider2D& b) {
    Collider2D* lo = a.id_ < b.id_ ? &a : &b;
    Collider2D* hi = lo == &a ? &b : &a;
    const uint64_t key = (uint64_t{lo->id_} << 32) | hi->id_;
    bool inserted = false;
    // The value offered is the index emplace_back will give the new pair, so nothing may be added
    // to pairs_ in between.
    const uint32_t index =
        pairIndex_.FindOrInsert(key, static_cast<uint32_t>(pairs_.size()), inserted);
    if (!inserted) return pairs_[index];
    // May reallocate pairs_, which invalidates Pair references and pointers held by callers;
    // indices stay good.
    Pair& p = pairs_.emplace_back();
    p.ref[0] = lo;
    p.ref[1] = hi;
    p.col[0] = lo;
    p.col[1] = hi;
    p.key = key;
    // Both colliders list the key, so PairsOf can find a collider's pairs without scanning them
    // all. KillPair takes it out of both lists.
    lo->pairKeys_.push_back(key);
    hi->pairKeys_.push_back(key);
    return p;
}

void PhysicsWorld::PairsOf(const Collider2D& c, std::vector<uint32_t>& out) const {
    out.clear();
    for (uint64_t key : c.pairKeys_) {
        const uint32_t* index = pairIndex_.Find(key);
        assert(index);
        out.push_back(*index);
    }
    // KillPair's swap-and-pop scrambles the key lists, while pairs_ stays in creation order, so
    // sorting indices restores oldest first.
    std::sort(out.begin(), out.end());
}

// Unhooks the pair from the index and both colliders but leaves its slot in pairs_, because queued
// events and owed exits refer to it by index. Both colliders must still exist here. If the two
// meet again, they get a new slot.
void PhysicsWorld::KillPair(Pair& p) {
    if (!p.alive) return;
    p.alive = false;
    pairIndex_.Erase(p.key);
    for (Collider2D* c : p.col) {
        auto& keys = c->pairKeys_;
        auto it = std::find(keys.begin(), keys.end(), p.key);
        assert(it != keys.end());
        *it = keys.back();
        keys.pop_back();
    }
    ++deadPairs_;
}

void PhysicsWorld::FillContact(Pair& p, b2Contact* contact, vec2& normal01, vec2* points,
                               int& count) {
    b2WorldManifold wm;
    contact->GetWorldManifold(&wm);
    count = contact->GetManifold()->pointCount;
    // Box2D's normal runs from fixture A to fixture B, and A may be either side of the pair, so it
    // is negated when A is side 1.
    const bool flipped = ColliderOf(contact->GetFixtureA()) != p.col[0];
    normal01 = flipped ? -V2(wm.normal) : V2(wm.normal);
    for (int i = 0; i < count; ++i) points[i] = V2(wm.points[i]);
}

void PhysicsWorld::BeginContact(b2Contact* contact) {
    Collider2D* a = ColliderOf(contact->GetFixtureA());
    Collider2D* b = ColliderOf(contact->GetFixtureB());
    if (!a || !b) return;
    Pair& p = GetOrCreatePair(*a, *b);
    // A count rather than a flag, as more than one contact can be open for the same pair: two
    // begins and one end still leave it touching.
    ++p.b2Touching;
    p.began = true;
    p.contact = contact;
    // Sensor contacts carry no manifold points, so there is no normal or point to record.
    if (!contact->GetFixtureA()->IsSensor() && !contact->GetFixtureB()->IsSensor()) {
        // Copied now because the contact may end, and its manifold go, before CollectEvents builds
        // the enter.
        FillContact(p, contact, p.beginNormal, p.beginPoints, p.beginPointCount);
        // Read before the solver answers the contact, so the enter can report the approach speed
        // and not the rebound.
        p.beginVelocity = VelocityOf(*p.col[0]) - VelocityOf(*p.col[1]);
    }
}

void PhysicsWorld::EndContact(b2Contact* contact) {
    Collider2D* a = ColliderOf(contact->GetFixtureA());
    Collider2D* b = ColliderOf(contact->GetFixtureB());
    if (!a || !b) return;
    Pair* p = FindPair(*a, *b);
    // MarkLeaving may have killed the pair before Box2D reports the end.
    if (!p) return;
    if (p->b2Touching > 0) --p->b2Touching;
    // An older contact's end must not drop the newer one stored here.
    if (p->contact == contact) p->contact = nullptr;
}

void PhysicsWorld::CollectEvents() {
    events_.clear();
    for (uint32_t i = 0; i < pairs_.size(); ++i) {
        Pair& p = pairs_[i];
        if (!p.alive) continue;
        const bool touching = p.b2Touching > 0 || p.overlap;
        // Covers meetings that were over by the end of the step. A pair that began and ended
        // within it has touching false and touched true, so it gets an enter and an exit together
        // below.
        const bool touched = touching || p.began || p.swept;
        const bool trigger = p.col[0]->builtTrigger_ || p.col[1]->builtTrigger_;
        // The pair changed between trigger and collision: it exits as the old kind, then, if
        // touched, enters as the new kind in the branch below.
        if (p.entered && p.trigger != trigger) {
            events_.push_back({i, EventType::Exit, p.trigger});
            p.entered = false;
        }
        if (!p.entered && touched) {
            p.entered = true;
            p.trigger = trigger;
            // The stamps were noted for one kind of stay and say nothing about the other.
            p.deafToStaysAt[0] = p.deafToStaysAt[1] = 0;
            Event& e = events_.emplace_back(Event{i, EventType::Enter, trigger});
            if (!trigger) {
                if (p.contact && p.contact->IsTouching()) {
                    FillContact(p, p.contact, e.normal01, e.points, e.pointCount);
                } else {
                    // With no contact touching any more, the enter uses what was recorded at the
                    // meeting.
                    e.normal01 = p.beginNormal;
                    e.pointCount = p.beginPointCount;
                    std::copy_n(p.beginPoints, 2, e.points);
                }
                e.velocity01 =
                    p.began ? p.beginVelocity : VelocityOf(*p.col[0]) - VelocityOf(*p.col[1]);
            }
        } else if (p.entered && touching && !(DeafToStays(p, 0) && DeafToStays(p, 1))) {
            // Reached when at least one side may hear the stay; Deliver skips the deaf side by
            // itself.
            Event& e = events_.emplace_back(Event{i, EventType::Stay, trigger});
            if (!trigger) {
                if (p.contact && p.contact->IsTouching()) {
                    FillContact(p, p.contact, e.normal01, e.points, e.pointCount);
                }
                e.velocity01 = VelocityOf(*p.col[0]) - VelocityOf(*p.col[1]);
            }
        }
        // Not an else branch, so a pair entered just above can also exit in the same step.
        if (p.entered && !touching) {
            Event& e = events_.emplace_back(Event{i, EventType::Exit, p.trigger});
            e.velocity01 = VelocityOf(*p.col[0]) - VelocityOf(*p.col[1]);
            p.entered = false;
        }
        p.began = p.overlap = p.swept = false;
        // The exit may still be queued in events_; Deliver then reaches the colliders of the dead
        // pair through its refs.
        if (!p.entered && !touching) KillPair(p);
    }
}

void PhysicsWorld::DispatchEvents() {
    if (events_.empty()) return;
    // While set, ColliderLeaving only queues its exits, so they do not run nested inside another
    // component's call.
    dispatching_ = true;
    for (size_t i = 0; i < events_.size(); ++i) {
        const Event& e = events_[i];
        // This reference is held across callbacks, so nothing may add to or compact pairs_ while
        // they run.
        Pair& p = pairs_[e.pair];
        for (int side = 0; side < 2; ++side) {
            // Checked per side, as side 0's callback may switch a collider off; side 1 then gets
            // no enter.
            if (e.type != EventType::Exit && p.left) break;
            Deliver(p, side, e.type, e.trigger, &e);
        }
        // Exits owed through this event's callbacks go out before the next event.
        FlushLeavingExits();
    }
    dispatching_ = false;
}

void PhysicsWorld::Deliver(Pair& p, int side, EventType type, bool trigger, const Event* data) {
    // A live pair's colliders are registered, so alive; a dead one's may be gone.
    Collider2D* self = p.alive ? p.col[side] : p.ref[side].get();
    Collider2D* other = p.alive ? p.col[1 - side] : p.ref[1 - side].get();
    if (!self || !other) return;
    // Both sides took part when the events were collected, and a side that stops taking
    // part marks its pairs as left; so only an exit needs to look again.
    if (type == EventType::Exit && (!p.delivered[side] || !self->simulated())) return;
    if (type != EventType::Exit && p.left) return;
    if (type == EventType::Stay && DeafToStays(p, side)) return;
    GameObject& obj = self->gameObject();
    if (obj.isDestroying()) return;
    // Set before the calls: if the handler switches the partner off, MarkLeaving must already see
    // this enter to owe its exit.
    if (type == EventType::Enter) p.delivered[side] = true;
    if (type == EventType::Exit) p.delivered[side] = false;
    GameObject* bodyObj = self->attached_ ? &self->attached_->gameObject() : nullptr;
    // Calls go to the collider's object and its body's object; clearing it when they are the same
    // keeps components from being called twice.
    if (bodyObj == &obj) bodyObj = nullptr;
    // Taken before the calls: a component they add is not known to be deaf.
    const uint64_t epoch = HearingEpoch();

    if (trigger) {
        auto call = [&](Component& c) {
            switch (type) {
                case EventType::Enter:
                    c.OnTriggerEnter2D(*other);
                    break;
                case EventType::Stay:
                    c.OnTriggerStay2D(*other);
                    break;
                case EventType::Exit:
                    c.OnTriggerExit2D(*other);
                    break;
            }
        };
        auto hears = [type](const Component& c) {
            return type != EventType::Stay || c.hearsTriggerStay();
        };
        CallEnabled(obj, hears, call);
        // Checked after the first round of calls, which may have begun destroying the body's
        // object.
        if (bodyObj && !bodyObj->isDestroying()) CallEnabled(*bodyObj, hears, call);
        if (type == EventType::Stay) NoteStayHearing(p, side, epoch, obj, bodyObj, true);
        return;
    }
    Collision2D col;
    col.collider = other;
    col.otherCollider = self;
    col.gameObject = &other->gameObject();
    col.rigidbody = other->attached_;
    col.otherRigidbody = self->attached_;
    // Stored values run from side 0's view. If side 0 moves at (3, 0) and side 1 rests, side 0 is
    // told (3, 0) and side 1 (-3, 0).
    const float sign = side == 0 ? 1.0f : -1.0f;
    // Exits from FlushLeavingExits bring no event data, so the velocity is read from the bodies as
    // they are now.
    const vec2 velocity01 = data ? data->velocity01 : VelocityOf(*p.col[0]) - VelocityOf(*p.col[1]);
    col.relativeVelocity = sign * velocity01;
    if (data && type != EventType::Exit) {
        // The normal points from the partner towards the receiver. For side 0 standing on side 1,
        // normal01 is (0, -1), so side 0 gets (0, 1).
        col.normal = -sign * data->normal01;
        col.contactCount = data->pointCount;
        for (int i = 0; i < data->pointCount; ++i) {
            col.contacts[static_cast<size_t>(i)] = {data->points[i], col.normal};
        }
    }
    auto call = [&](Component& c) {
        switch (type) {
            case EventType::Enter:
                c.OnCollisionEnter2D(col);
                break;
            case EventType::Stay:
                c.OnCollisionStay2D(col);
                break;
            case EventType::Exit:
                c.OnCollisionExit2D(col);
                break;
        }
    };
    auto hears = [type](const Component& c) {
        return type != EventType::Stay || c.hearsCollisionStay();
    };
    CallEnabled(obj, hears, call);
    if (bodyObj && !bodyObj->isDestroying()) CallEnabled(*bodyObj, hears, call);
    if (type == EventType::Stay) NoteStayHearing(p, side, epoch, obj, bodyObj, false);
}

uint64_t PhysicsWorld::HearingEpoch() const {
    return GameObject::componentsAttached() + attachChanges_ + 1;  // never 0: "not known"
}

bool PhysicsWorld::DeafToStays(const Pair& p, int side) const {
    // A stamp counts only for the current epoch, so one change of epoch voids every pair's stamps
    // without visiting them.
    return p.deafToStaysAt[side] == HearingEpoch();
}

void PhysicsWorld::NoteStayHearing(Pair& p, int side, uint64_t epoch, const GameObject& obj,
                                   const GameObject* bodyObj, bool trigger) {
    // A stay call may end the pair (its slot is reused only after the calls) or add
    // components (which moves the epoch on, so nothing stale is kept).
    if (!p.alive) return;
    const bool deaf =
        ObjectDeafToStays(obj, trigger) && (!bodyObj || ObjectDeafToStays(*bodyObj, trigger));
    p.deafToStaysAt[side] = deaf ? epoch : 0;
}

void PhysicsWorld::ColliderLeaving(Collider2D& c) {
    MarkLeaving(c);
    if (!dispatching_) FlushLeavingExits();
}

void PhysicsWorld::MarkLeaving(Collider2D& c) {
    c.forceRebuild_ = true;
    c.dirty_ = true;
    structureDirty_ = true;
    // Nothing is called in the loop, so the shared list cannot be reused under it.
    PairsOf(c, pairScratch_);
    for (uint32_t i : pairScratch_) {
        Pair& p = pairs_[i];
        const int other = p.col[0] == &c ? 1 : 0;
        // Only a partner that was given its enter is owed an exit; this must be read before
        // entered is cleared below.
        const bool owed = p.entered && p.delivered[other];
        // Stops enters and stays already queued for this pair.
        p.left = true;
        p.entered = false;
        KillPair(p);
        if (owed) leavingExits_.emplace_back(i, other);
    }
}

void PhysicsWorld::FlushLeavingExits() {
    while (!leavingExits_.empty()) {
        // Exits may switch more off, which owes more exits: take the batch, and hand its
        // storage back when done so the next flush reuses it.
        std::vector<std::pair<uint32_t, int>> batch;
        // The batch is local because an exit callback outside dispatch can re-enter this method
        // through ColliderLeaving; the inner run then takes only the newly owed exits.
        batch.swap(exitScratch_);
        batch.clear();
        batch.swap(leavingExits_);
        for (const auto& [index, side] : batch) {
            Pair& p = pairs_[index];
            Deliver(p, side, EventType::Exit, p.trigger, nullptr);
        }
        batch.clear();
        // Keeps the larger buffer, since a nested flush may have handed back its own.
        if (exitScratch_.capacity() < batch.capacity()) exitScratch_.swap(batch);
    }
}

void PhysicsWorld::CompactPairs() {
    // Compacts only when at least 64 pairs are dead and they make up half the list, which spreads
    // the cost: 100 dead of 150 compacts, 100 of 300 waits.
    if (deadPairs_ < 64 || deadPairs_ * 2 < pairs_.size()) return;
    // Keeps the survivors in creation order but shifts their indices, so no event or owed exit may
    // be waiting, and the index is rebuilt below.
    std::erase_if(pairs_, [](const Pair& p) { return !p.alive; });
    deadPairs_ = 0;
    pairIndex_.Clear();
    bool inserted = false;
    for (uint32_t i = 0; i < pairs_.size(); ++i)
        pairIndex_.FindOrInsert(pairs_[i].key, i, inserted);
}

}  // namespace platform
