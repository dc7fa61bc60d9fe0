/*
 * Checks the object pools and the registry that finds them by name. A pool fills itself on its
 * first frame or at its first request, whichever comes first; it then hands out the first
 * switched-off copy in list order, and switching a copy off is all it takes to return it. The
 * registry keeps separate sets for objects, enemies and effects, and reports a wrong name or a bad
 * set-up as a ContentError. The last test builds the real spawning content and looks up the names
 * the code uses.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/pools/PoolRegistry.h"
#include "enemies/BaseEnemy.h"
#include "run/EnemyManager.h"
#include "run/GenericPool.h"
#include "run/PoolManager.h"
#include "support/SceneFixture.h"
#include "support/TestTemplates.h"

namespace {

using namespace platform;
using soul::BaseEnemy;
using soul::EnemyManager;
using soul::GenericPool;
using soul::PoolManager;
using soul::test::SceneFixture;

/// Counts its wake-ups, so a test sees whether a pooled copy woke on its way into the pool.
class Waker : public BaseEnemy {
  public:
    // Static, because the copies are built by the prefab and the tests count over all of them.
    // PoolScene sets it back to 0.
    static inline int awakes = 0;
    void Awake() override { ++awakes; }
};

const Prefab kWaker{"waker", [](GameObject& root) { root.AddComponent<Waker>(); }};
const Prefab kPlain{"plain", [](GameObject&) {}};

struct PoolScene {
    SceneFixture fx;
    GenericPool* pool = nullptr;
    EnemyManager* register_ = nullptr;

    // Runs no frame, so the pool is still empty when the constructor returns. Each test chooses
    // whether the first frame or the first request fills it.
    explicit PoolScene(int size, bool canResize = true, const Prefab& prefab = kWaker) {
        Waker::awakes = 0;
        fx.Build([&](Scene& s) {
            register_ = &s.CreateObject("Register").AddComponent<EnemyManager>();
            pool = &s.CreateObject("Pool").AddComponent<GenericPool>();
            pool->pooledObject = prefab;
            pool->poolSize = size;
            pool->canResize = canResize;
        });
    }
    int ActiveCopies() const {
        int n = 0;
        // An entry can be empty, so it is tested before activeSelf is called. The conditional
        // applies to the whole "o && active" test, not to activeSelf alone.
        for (const auto& o : pool->poolList) n += o && o->activeSelf() ? 1 : 0;
        return n;
    }
};

TEST(GenericPoolTest, FillsOnItsFirstFrameWithCopiesThatNeverWoke) {
    PoolScene p(3);
    EXPECT_TRUE(p.pool->poolList.empty());
    p.fx.Frames(1);
    ASSERT_EQ(p.pool->poolList.size(), 3u);
    EXPECT_EQ(p.ActiveCopies(), 0);
    EXPECT_EQ(Waker::awakes, 0);
    // Had a copy woken and gone back to sleep, the register would have counted a kill.
    EXPECT_EQ(p.register_->enemyCounter, 0);
    EXPECT_TRUE(p.register_->enemiesOnScreen.empty());
}

TEST(GenericPoolTest, HandsOutTheFirstFreeCopyPlacedAndSwitchedOn) {
    PoolScene p(3);
    p.fx.Frames(1);
    GameObject* a = p.pool->GetObject(vec3(1, 2, 0), QuatZ(90));
    GameObject* b = p.pool->GetObject(vec3(0), QuatZ(0));
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a, p.pool->poolList[0].get());
    EXPECT_EQ(b, p.pool->poolList[1].get());
    EXPECT_TRUE(a->activeSelf());
    // Switching a copy on is what brings it into the register; the third copy is still off and is
    // not counted.
    EXPECT_EQ(p.register_->enemiesOnScreen.size(), 2u);

    a->SetActive(false);  // back in the pool
    // The returned copy must take the new position and rotation, not keep those of its first use.
    GameObject* c = p.pool->GetObject(vec3(-3, 4, 0), QuatZ(180));
    EXPECT_EQ(c, a);
    EXPECT_FLOAT_EQ(c->transform().position().x, -3.0f);
    EXPECT_FLOAT_EQ(c->transform().position().y, 4.0f);
    // Half a turn can read as 180 or -180, so only the size of the angle is compared.
    EXPECT_NEAR(std::fabs(c->transform().eulerZ()), 180.0f, 1e-3f);
    EXPECT_EQ(p.pool->poolList.size(), 3u);
}

TEST(GenericPoolTest, AFullPoolGrowsByOneOnlyWhenAllowed) {
    struct Case {
        bool canResize;
        size_t copies;
        int poolSize;
        bool handedOut;
    };
    // With two copies out, the third request either makes one more, so list and poolSize both go
    // from 2 to 3, or returns null and leaves both at 2.
    for (const Case c : {Case{true, 3, 3, true}, Case{false, 2, 2, false}}) {
        PoolScene p(2, c.canResize);
        p.fx.Frames(1);
        p.pool->GetObject(vec3(0), QuatZ(0));
        p.pool->GetObject(vec3(0), QuatZ(0));
        GameObject* third = p.pool->GetObject(vec3(5, 0, 0), QuatZ(0));
        EXPECT_EQ(third != nullptr, c.handedOut) << c.canResize;
        EXPECT_EQ(p.pool->poolList.size(), c.copies);
        EXPECT_EQ(p.pool->poolSize, c.poolSize);
        EXPECT_EQ(p.ActiveCopies(), static_cast<int>(c.copies));
        if (third) {
            EXPECT_FLOAT_EQ(third->transform().position().x, 5.0f);
        }
    }
}

TEST(GenericPoolTest, AskedBeforeItsFirstFrameItFillsFirst) {
    PoolScene p(3);
    // No frame has run yet, so this request has to fill the list itself before it can hand out
    // entry 0.
    GameObject* first = p.pool->GetObject(vec3(0), QuatZ(0));
    ASSERT_TRUE(first);
    EXPECT_EQ(first, p.pool->poolList[0].get());
    p.fx.Frames(1);  // the pool's own start does not fill a second time
    EXPECT_EQ(p.pool->poolList.size(), 3u);
    EXPECT_EQ(p.pool->poolSize, 3);
}

TEST(GenericPoolTest, CopiesAreNeverDestroyed) {
    PoolScene p(1, true, kPlain);
    p.fx.Frames(1);
    GameObject* a = p.pool->GetObject(vec3(0), QuatZ(0));
    a->SetActive(false);
    // Several frames pass with the copy switched off; the same pointer must still be in the list
    // and be handed out again.
    p.fx.Frames(5);
    EXPECT_EQ(p.pool->poolList[0].get(), a);
    EXPECT_EQ(p.pool->GetObject(vec3(0), QuatZ(0)), a);
}

TEST(GenericPoolTest, HandsOutTheFirstFreeCopyInListOrderWhateverOrderTheyCameBack) {
    PoolScene p(5, false, kPlain);
    p.fx.Frames(1);
    std::vector<GameObject*> out;
    for (int i = 0; i < 5; ++i) out.push_back(p.pool->GetObject(vec3(0), QuatZ(0)));
    // All five are out and the pool may not grow, so the answer is null.
    EXPECT_EQ(p.pool->GetObject(vec3(0), QuatZ(0)), nullptr);
    // They come back in the order 3, 1, 4, yet the next request gets 1: the position in the list
    // decides, not the time of return.
    out[3]->SetActive(false);
    out[1]->SetActive(false);
    out[4]->SetActive(false);
    EXPECT_EQ(p.pool->GetObject(vec3(0), QuatZ(0)), out[1]);
    // Switched back on by someone else: no longer free.
    out[3]->SetActive(true);
    // Entry 1 is out again and 3 was switched on directly, which leaves 4 as the first free copy.
    EXPECT_EQ(p.pool->GetObject(vec3(0), QuatZ(0)), out[4]);

    // A copy switched off while it sat under a switched-off parent is still found.
    GameObject& holder = p.fx.Create("holder");
    out[0]->transform().SetParent(&holder.transform());
    holder.SetActive(false);
    // The parent is already off, so the copy is inactive in the scene before its own flag changes.
    // The pool must still see it as free once it is taken out from under the parent.
    out[0]->SetActive(false);
    out[0]->transform().SetParent(nullptr);
    EXPECT_EQ(p.pool->GetObject(vec3(0), QuatZ(0)), out[0]);
    // Entry 2 never came back and the other four are out again, so nothing is free.
    EXPECT_EQ(p.pool->GetObject(vec3(0), QuatZ(0)), nullptr);
}

// A registry with one enemy pool of two copies, one effect pool and a projectile pool of one. The
// holder lists are filled inside the Build callback because the registry reads them before Build
// returns, as the duplicate test below shows by Build itself throwing.
struct RegistryScene {
    SceneFixture fx;
    PoolManager* pm = nullptr;
    GenericPool* enemy = nullptr;
    GenericPool* shots = nullptr;

    RegistryScene() {
        fx.Build([&](Scene& s) {
            GameObject& root = s.CreateObject("Pools");
            enemy = &s.CreateObject("tick", &root.transform()).AddComponent<GenericPool>();
            enemy->pooledObject = kPlain;
            enemy->poolSize = 2;
            shots = &s.CreateObject("shots", &root.transform()).AddComponent<GenericPool>();
            shots->pooledObject = soul::test::TestProjectile();
            shots->poolSize = 1;
            auto& effect = s.CreateObject("fx", &root.transform()).AddComponent<GenericPool>();
            effect.pooledObject = kPlain;
            pm = &root.AddComponent<PoolManager>();
            pm->enemyPoolHolder = {{"tick", enemy}};
            pm->effectPoolHolder = {{"spurt", &effect}};
            pm->projectilePool = shots;
        });
        fx.Frames(1);
    }
};

TEST(PoolManagerTest, NamesAreLookedUpInTheirOwnSet) {
    RegistryScene r;
    EXPECT_EQ(PoolManager::instance.get(), r.pm);
    EXPECT_EQ(&r.pm->enemyPools["tick"], r.enemy);
    GameObject* tick = r.pm->GetEnemyOfType("tick", vec3(2, 0, 0), QuatZ(0));
    ASSERT_TRUE(tick);
    EXPECT_EQ(tick, r.enemy->poolList[0].get());

    struct Miss {
        const PoolManager::PoolSet* set;
        std::string name;
    };
    // "tick" exists only among the enemies and "spurt" only among the effects, so each is looked
    // up in the wrong set. "growths" is in none of the sets here.
    for (const Miss& m : {Miss{&r.pm->pools, "growths"}, Miss{&r.pm->effectPools, "tick"},
                          Miss{&r.pm->enemyPools, "spurt"}}) {
        try {
            (*m.set)[m.name];
            ADD_FAILURE() << m.name << " was found in the " << m.set->setName() << " pools";
        } catch (const ContentError& e) {
            // The message has to carry the missing name in quotes, so that a content fault can be
            // traced to its pool.
            EXPECT_NE(std::string(e.what()).find("'" + m.name + "'"), std::string::npos)
                << e.what();
        }
    }
    // The same fault must come through the spawning method, not only through direct lookup.
    EXPECT_THROW(r.pm->GetEnemyOfType("runner", vec3(0), QuatZ(0)), ContentError);
}

TEST(PoolManagerTest, PopulateEnemyPoolsMakesAnotherRoundOfCopies) {
    RegistryScene r;
    r.pm->PopulateEnemyPools();
    // The enemy pool held 2 copies and gets its poolSize of 2 once more, giving 4. The projectile
    // pool is not an enemy pool and stays at 1.
    EXPECT_EQ(r.enemy->poolList.size(), 4u);
    EXPECT_EQ(r.shots->poolList.size(), 1u);
}

TEST(PoolManagerTest, AProjectileGetsItsValuesFromTheRegistry) {
    RegistryScene r;
    GameObject* shot =
        r.pm->GetProjectile(vec3(1, 1, 0), QuatZ(45), 12.0f, 2.0f, 2.5f, 0.5f, vec4(0, 1, 0, 1));
    ASSERT_EQ(shot, r.shots->poolList[0].get());
    EXPECT_TRUE(shot->activeSelf());
    const auto& p = shot->GetRequiredComponent<soul::Projectile>();
    EXPECT_FLOAT_EQ(p.speed, 12.0f);
    EXPECT_FLOAT_EQ(p.range, 2.0f);
    EXPECT_FLOAT_EQ(p.damage, 2.5f);
    EXPECT_FLOAT_EQ(p.stunLength, 0.5f);
    EXPECT_EQ(p.myRend->color, vec4(0, 1, 0, 1));
    // A template without a projectile is a content fault, named.
    r.shots->pooledObject = kPlain;
    // The only copy is still out, so the pool has to grow to answer. The new copy comes from the
    // changed template, which has no projectile.
    r.shots->canResize = true;
    EXPECT_THROW(r.pm->GetProjectile(vec3(0), QuatZ(0), 1, 1, 1, 1, vec4(1)), ContentError);
}

TEST(PoolManagerTest, ADuplicateOrEmptyPoolIsAContentFault) {
    SceneFixture fx;
    auto build = [](std::vector<PoolManager::poolStats> holder) {
        // The list is captured by value because the returned callback outlives this call's
        // parameter.
        return [holder](Scene& s) {
            auto& pm = s.CreateObject("Pools").AddComponent<PoolManager>();
            pm.objPoolHolder = holder;
        };
    };
    auto& pool = fx.Create("pool").AddComponent<GenericPool>();
    // The name alone makes the duplicate: both entries point to the same pool and it is still
    // refused.
    EXPECT_THROW(fx.Build(build({{"coins", &pool}, {"coins", &pool}}), "Twice"), ContentError);
    EXPECT_THROW(fx.Build(build({{"coins", nullptr}}), "Empty"), ContentError);
}

TEST(ChapterPoolsTest, EveryPoolTheCodeAsksForIsInTheChapterScenes) {
    EXPECT_NO_THROW(soul::ValidateChapterPools());
    SceneFixture fx;
    fx.Build([](Scene& s) { soul::BuildSpawning(s); });
    fx.Frames(1);
    PoolManager& pm = *PoolManager::instance;
    const PoolManager::Names& used = PoolManager::NamesInUse();
    for (const auto& n : used.objects) EXPECT_TRUE(pm.pools.contains(n)) << n;
    for (const auto& n : used.effects) EXPECT_TRUE(pm.effectPools.contains(n)) << n;
    for (const auto& n : used.enemies) EXPECT_TRUE(pm.enemyPools.contains(n)) << n;
    for (const char* effect : {"burst", "explosion", "boom", "spurt"}) {
        // Looking up an unknown name throws, so the name is asserted before the pool is read on
        // the next line.
        ASSERT_TRUE(pm.effectPools.contains(effect)) << effect;
        EXPECT_FALSE(pm.effectPools[effect].poolList.empty()) << effect;
    }
}

}  // namespace
