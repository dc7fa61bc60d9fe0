/*
 * Holds the layer matrix and gravity shared by all physics worlds, and runs point, circle and ray
 * queries across them. Setting changes raise a version number that each world compares in its own
 * sync before refiltering. Each query first syncs the live worlds, lets Box2D narrow the
 * candidates, then filters by Accepts and merges the hits into one order: scene first, then
 * collider id.
 */
#include "platform/physics/Physics2D.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/Engine.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld.h"

namespace platform {
namespace {

b2Vec2 B2(vec2 v) {
    return {v.x, v.y};
}

bool InRange(int layer) {
    return layer >= 0 && layer < LayerMask::kLayerCount;
}

/// Every live scene's world, synced, in scene order (active, then persistent).
std::vector<PhysicsWorld*> SyncedWorlds() {
    std::vector<PhysicsWorld*> out;
    if (!Engine::exists()) return out;
    for (Scene* s : Engine::Get().liveScenes()) {
        if (auto* w = s->FindService<PhysicsWorld>()) {
            // Pushes transforms moved by code into Box2D first; otherwise the query would see the
            // positions of the last step.
            w->Sync();
            out.push_back(w);
        }
    }
    return out;
}

}  // namespace

// Both rows change together to keep the matrix symmetric, so either layer can be looked up first.
// Out-of-range layers are ignored.
void Physics2D::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (!InRange(a) || !InRange(b)) return;
    if (ignore) {
        collideMask_[a] &= ~LayerMask::Bit(b);
        collideMask_[b] &= ~LayerMask::Bit(a);
    } else {
        collideMask_[a] |= LayerMask::Bit(b);
        collideMask_[b] |= LayerMask::Bit(a);
    }
    ++settingsVersion_;
}

bool Physics2D::GetIgnoreLayerCollision(int a, int b) {
    if (!InRange(a) || !InRange(b)) return false;
    return (collideMask_[a] & LayerMask::Bit(b)) == 0;
}

void Physics2D::SetLayerName(int index, std::string name) {
    LayerMask::SetName(index, std::move(name));
}

void Physics2D::ResetSettings() {
    LayerMask::ResetNames();
    for (uint32_t& m : collideMask_) m = ~0u;
    gravity_ = {0.0f, -9.81f};
    // Without a new version, worlds would keep the old gravity and contact filtering.
    ++settingsVersion_;
}

vec2 Physics2D::gravity() {
    return gravity_;
}

void Physics2D::SetGravity(vec2 g) {
    gravity_ = g;
    ++settingsVersion_;
}

namespace {

// Ids count up separately in each world, so they order colliders only together with the world
// index.
struct Found {
    size_t world;
    uint32_t id;
    Collider2D* collider;
};

/// Colliders in `w` whose shapes pass `test`, on layers in `mask`.
template <class Test>
void Collect(PhysicsWorld& w, size_t worldIndex, const b2AABB& box, uint32_t mask, Test&& test,
             std::vector<b2Fixture*>& scratch, std::vector<Found>& out) {
    // The box query works on Box2D's enlarged bounding boxes and may return shapes that miss, so
    // `test` makes the exact decision.
    w.QueryFixtures(box, scratch);
    for (b2Fixture* f : scratch) {
        Collider2D* c = PhysicsWorld::ColliderOf(f);
        if (!c || !Physics2D::Accepts(*c, mask) || !test(f)) continue;
        out.push_back({worldIndex, Physics2D::IdOf(*c), c});
    }
}

std::vector<Found> OverlapCircleFound(vec2 point, float radius, uint32_t mask) {
    std::vector<Found> found;
    std::vector<b2Fixture*> scratch;
    b2CircleShape circle;
    circle.m_p = B2(point);
    circle.m_radius = std::max(radius, 0.0f);
    // The circle's centre is already in world space, so it needs no transform of its own.
    b2Transform identity;
    identity.SetIdentity();
    const b2AABB box{B2(point - vec2(radius)), B2(point + vec2(radius))};
    const std::vector<PhysicsWorld*> worlds = SyncedWorlds();
    for (size_t i = 0; i < worlds.size(); ++i) {
        auto test = [&](b2Fixture* f) {
            return b2TestOverlap(&circle, 0, f->GetShape(), 0, identity,
                                 f->GetBody()->GetTransform());
        };
        Collect(*worlds[i], i, box, mask, test, scratch, found);
    }
    // Box2D reports candidates in tree order; sorting makes the result repeatable and lets
    // OverlapCircle take the front as the oldest match in the first scene that has one.
    std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
        return a.world != b.world ? a.world < b.world : a.id < b.id;
    });
    return found;
}

}  // namespace

// A layer outside 0..31 has no bit, so no mask accepts it.
bool Physics2D::Accepts(const Collider2D& c, uint32_t mask) {
    return c.simulated() && (mask & LayerMask::Bit(c.gameObject().layer())) != 0;
}

uint32_t Physics2D::IdOf(const Collider2D& c) {
    return c.id_;
}

Collider2D* Physics2D::OverlapPoint(vec2 point, uint32_t layerMask) {
    std::vector<Found> found;
    std::vector<b2Fixture*> scratch;
    // A small margin gives the query box some area; TestPoint still decides on the exact point.
    const vec2 e(1e-4f);
    const b2AABB box{B2(point - e), B2(point + e)};
    const std::vector<PhysicsWorld*> worlds = SyncedWorlds();
    for (size_t i = 0; i < worlds.size(); ++i) {
        auto test = [&](b2Fixture* f) { return f->TestPoint(B2(point)); };
        Collect(*worlds[i], i, box, layerMask, test, scratch, found);
    }
    if (found.empty()) return nullptr;
    // Just one result is needed, so this picks the smallest by the circle queries' order without
    // sorting.
    return std::min_element(found.begin(), found.end(),
                            [](const Found& a, const Found& b) {
                                return a.world != b.world ? a.world < b.world : a.id < b.id;
                            })
        ->collider;
}

Collider2D* Physics2D::OverlapCircle(vec2 point, float radius, uint32_t layerMask) {
    const std::vector<Found> found = OverlapCircleFound(point, radius, layerMask);
    return found.empty() ? nullptr : found.front().collider;
}

int Physics2D::OverlapCircleNonAlloc(vec2 point, float radius, Collider2D** results, int capacity,
                                     uint32_t layerMask) {
    if (!results || capacity <= 0) return 0;
    const std::vector<Found> found = OverlapCircleFound(point, radius, layerMask);
    // Truncation comes after sorting, so a short buffer gets the first colliders in query order.
    const int n = std::min(capacity, static_cast<int>(found.size()));
    for (int i = 0; i < n; ++i) results[i] = found[static_cast<size_t>(i)].collider;
    return n;
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(vec2 point, float radius, uint32_t layerMask) {
    std::vector<Collider2D*> out;
    for (const Found& f : OverlapCircleFound(point, radius, layerMask)) out.push_back(f.collider);
    return out;
}

namespace {

class ClosestRay final : public b2RayCastCallback {
  public:
    explicit ClosestRay(uint32_t mask) : mask_(mask) {}
    float ReportFixture(b2Fixture* f, const b2Vec2& at, const b2Vec2& facing,
                        float fraction) override {
        Collider2D* c = PhysicsWorld::ColliderOf(f);
        // In Box2D, -1 skips this fixture and carries on with the ray unchanged.
        if (!c || !Physics2D::Accepts(*c, mask_)) return -1.0f;
        // Fixtures arrive in no distance order, so the nearest is tracked here; at equal fractions
        // the lower id wins.
        if (!hit || fraction < best || (fraction == best && Physics2D::IdOf(*c) < id)) {
            hit = c;
            best = fraction;
            id = Physics2D::IdOf(*c);
            point = {at.x, at.y};
            normal = {facing.x, facing.y};
        }
        // Clips the ray at this hit, so Box2D can drop whatever lies farther away.
        return fraction;
    }

    Collider2D* hit = nullptr;
    float best = 1.0f;
    uint32_t id = 0;
    vec2 point{0.0f};
    vec2 normal{0.0f};

  private:
    uint32_t mask_;
};

}  // namespace

RaycastHit2D Physics2D::Raycast(vec2 origin, vec2 direction, float distance, uint32_t layerMask) {
    RaycastHit2D result;
    const float len = glm::length(direction);
    // Written as negated comparisons so that NaN also ends in an empty result, as a zero direction
    // or distance does.
    if (!(len > 1e-9f) || !(distance > 0.0f)) return result;
    distance = std::min(distance, kMaxRayDistance);
    // The direction's length does not matter: from (0, 0) along (3, 4) with distance 10, the ray
    // ends at (6, 8), and a hit at fraction 0.25 is 2.5 units away.
    const vec2 end = origin + direction / len * distance;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (PhysicsWorld* w : SyncedWorlds()) {
        ClosestRay ray(layerMask);
        w->world().RayCast(&ray, B2(origin), B2(end));
        // Every world is cast over the same segment, so distances compare directly; on a tie the
        // earlier scene keeps the hit.
        if (!ray.hit || ray.best * distance >= bestDistance) continue;
        bestDistance = ray.best * distance;
        result = {ray.hit, ray.point, ray.normal, bestDistance, ray.best};
    }
    return result;
}

}  // namespace platform
