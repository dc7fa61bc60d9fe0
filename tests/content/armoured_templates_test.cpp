#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>
#include <string>

#include "content/enemies/AcidWarning.h"
#include "content/enemies/ArmouredTemplates.h"
#include "content/enemies/ArmouredValues.h"
#include "content/enemies/EnemyTemplates.h"
#include "content/pools/EffectTemplates.h"
#include "content/projectiles/ProjectileTemplates.h"
#include "enemies/ChargerEnemy.h"
#include "enemies/Impaler.h"
#include "enemies/Launcher.h"
#include "enemies/StunScript.h"
#include "enemies/WhiteBloodCell.h"
#include "platform/core/ContentFaults.h"
#include "platform/render/SpriteRenderer.h"
#include "support/EnemyScene.h"
#include "support/TestTemplates.h"

namespace soul::test {
namespace {

using namespace platform;

/// The enemy scene with what the armoured templates take from: their hit effects, the
/// chargers an impaler breeds, the launcher's grenades, the runners a cell releases.
struct ArmouredScene : EnemyScene {
    GenericPool *chargers = nullptr, *runners = nullptr, *grenades = nullptr;

    ArmouredScene() {
        Transform& root = pools->transform();
        Scene& s = fx.scene();
        GenericPool* core = AddTestPool(s, root, CoreHitEffect(), 2);
        GenericPool* spark = AddTestPool(s, root, ArmourSparkEffect(), 2);
        chargers = AddTestPool(s, root, ChargerTemplate(), 2);
        runners = AddTestPool(s, root, RunnerTemplate(), 5);
        grenades = AddTestPool(s, root, EnemyGrenadeTemplate(), 3);
        fx.Frames(1);
        pools->effectPools.Add({"core-hit", core});
        pools->effectPools.Add({"armour-spark", spark});
        pools->enemyPools.Add({"charger", chargers});
        pools->enemyPools.Add({"runner", runners});
        pools->pools.Add({"enemy-grenade", grenades});
    }
};

GameObject& Part(GameObject& root, const char* path) {
    Transform* t = root.transform().Find(path);
    if (!t) throw std::runtime_error(std::string("no part ") + path);
    return t->gameObject();
}

TEST(ArmouredTemplatesTest, TheImpalerChargesBreedsCountedChargersAndDiesByItsCore) {
    ArmouredScene t;
    auto& bystander = t.Enemy<RecordingEnemy<BaseEnemy>>({-8, -5}, [](auto& e) { e.trap = true; });
    t.reg->enemyCounter = 1;
    GameObject& o = Instantiate(ImpalerTemplate(), vec3(0, 7, 0), QuatZ(180));
    Impaler& imp = o.GetRequiredComponent<Impaler>();
    ASSERT_TRUE(imp.shm);
    bool charged = false;
    for (int f = 0; f < 60 * 4 && !charged; ++f) {
        t.fx.Frames(1);
        charged = imp.myState == Impaler::state::charging;
    }
    EXPECT_TRUE(charged) << "its wind-up animation sends it charging";
    imp.WallHit();
    // Nearly six seconds of plodding behind it: the next moment idle breeds.
    imp.spawnCounter = 5.95f;
    t.fx.Step(1.2f);
    const int bred = EnemyScene::Out(*t.chargers);
    EXPECT_GE(bred, 1) << "its spawn animation releases chargers";
    EXPECT_EQ(t.reg->enemyCounter, 1 + bred);

    // The lance is armour; the core takes it down. Each flashes when it is the one hit.
    const SpriteRenderer& disc = *Part(o, "Core/Disc").GetComponent<SpriteRenderer>();
    const SpriteRenderer& spike = *Part(o, "Lance/Spike").GetComponent<SpriteRenderer>();
    const vec4 discRest = disc.color, spikeRest = spike.color;
    Part(o, "Lance/Tip").SendMessage("CallOnHit", 50.0f);
    EXPECT_FLOAT_EQ(imp.shm->pendingDamage(), 0.0f);
    t.fx.Frames(1);
    EXPECT_GT(spike.color.b + spike.color.g, spikeRest.b + spikeRest.g);
    EXPECT_EQ(disc.color, discRest);
    t.fx.Step(0.3f);
    EXPECT_EQ(spike.color, spikeRest);
    GameObject& core = Part(o, "CoreHit");
    for (int i = 0; i < 12 && o.activeSelf(); ++i) {
        core.SendMessage("CallOnHit", 3.0f);
        t.fx.Step(0.5f);
    }
    EXPECT_FALSE(o.activeSelf()) << "its death animation switched it off";
    for (const auto& c : t.chargers->poolList) {
        if (c->activeSelf()) c->GetComponent<ChargerEnemy>()->DestroyEnemy();
    }
    EXPECT_EQ(t.reg->enemyCounter, 0);
    EXPECT_EQ(bystander.deaths, 1) << "the wave ended";
}

TEST(ArmouredTemplatesTest, TheLaunchersBeamWarnsBeforeItHurtsAndOnlyItsJointsAndCoreCount) {
    ArmouredScene t;
    const ArmouredValues::Launcher& v = ArmouredValues::Shipped().launcher;
    GameObject& o = Instantiate(LauncherTemplate(), vec3(0, 6, 0), QuatZ(180));
    Launcher& l = o.GetRequiredComponent<Launcher>();
    t.fx.Step(v.innactiveTime + 0.1f);
    o.transform().SetPosition(vec3(0, 6, 0));
    GameObject& ray = Part(o, "Beam/Ray");
    const SpriteRenderer& line = *Part(o, "Beam/Warning").GetComponent<SpriteRenderer>();
    EXPECT_FALSE(ray.activeSelf());

    // What the launcher does when its beam is due, without the 15 s wait.
    l.myState = Launcher::state::beaming;
    l.myAnim->SetTrigger("beam");
    const float before = t.ship->health();
    float brightest = 0.0f;
    const auto hold = [&] {
        o.transform().SetPosition(vec3(0, 6, 0));
        t.ship->transform().SetPosition(vec3(0.0f));
        t.ship->GetComponent<Rigidbody2D>()->SetVelocity(vec2(0.0f));
        t.fx.Frames(1);
    };
    const int warnFrames = static_cast<int>(v.warnSeconds * 60.0f) - 3;
    for (int f = 0; f < warnFrames; ++f) {
        hold();
        brightest = std::max(brightest, line.color.a);
        ASSERT_FALSE(ray.activeSelf()) << "frame " << f;
    }
    EXPECT_GT(brightest, 0.5f) << "the warning line shows";
    EXPECT_FLOAT_EQ(t.ship->health(), before) << "nothing hurts during the warning";
    for (int f = 0; f < 12 && t.ship->health() == before; ++f) hold();
    EXPECT_TRUE(ray.activeSelf());
    EXPECT_LT(t.ship->health(), before) << "the beam stuns the ship in its path";
    // Thrown clear, as a stun does. Stuns freeze the game a moment: the end is waited for.
    t.ship->transform().SetPosition(vec3(9.0f, 0.0f, 0.0f));
    for (int f = 0; f < 60 * 5 && ray.activeSelf(); ++f) t.fx.Frames(1);
    t.fx.Step(0.5f);
    EXPECT_FALSE(ray.activeSelf());
    EXPECT_EQ(l.myState, Launcher::state::idle);

    // The body shrugs shots off; each joint and the core feed one health.
    t.reg->HitEnemy(o, 100.0f, 10.0f, 0.0f, vec2(0));
    EXPECT_FLOAT_EQ(l.shm->pendingDamage(), 0.0f);
    for (const char* weak : {"JointLHit", "JointRHit", "CoreHit"}) {
        Part(o, weak).SendMessage("CallOnHit", 0.5f);
    }
    EXPECT_FLOAT_EQ(l.shm->pendingDamage(), 1.5f);
    for (int i = 0; i < 20 && o.activeSelf(); ++i) {
        Part(o, "CoreHit").SendMessage("CallOnHit", 3.0f);
        t.fx.Step(0.5f);
    }
    EXPECT_FALSE(o.activeSelf()) << "its death animation ends by deleting it";
}

TEST(ArmouredTemplatesTest, TheLaunchersFistStunsOnlyDuringItsSwing) {
    ArmouredScene t;
    GameObject& o = Instantiate(LauncherTemplate(), vec3(0, 3, 0), QuatZ(180));
    Launcher& l = o.GetRequiredComponent<Launcher>();
    t.fx.Frames(2);
    GameObject& strike = Part(o, "ArmR/Fist/Strike");
    ASSERT_TRUE(strike.GetComponent<StunScript>());
    EXPECT_FALSE(strike.activeSelf());
    l.myState = Launcher::state::swiping;
    l.myAnim->SetTrigger("swipeRight");
    bool struck = false;
    for (int f = 0; f < 40; ++f) {
        t.fx.Frames(1);
        struck = struck || strike.activeSelf();
    }
    EXPECT_TRUE(struck);
    EXPECT_FALSE(strike.activeSelf());
    EXPECT_EQ(l.myState, Launcher::state::idle) << "the swing's end hands back";
}

TEST(ArmouredTemplatesTest, AWhiteBloodCellSwellsBurstsAndDiesWhenShot) {
    ArmouredScene t;
    const ArmouredValues::Cell& v = ArmouredValues::Shipped().whiteBloodCell;
    GameObject& o = Instantiate(WhiteBloodCellTemplate(), vec3(0, 5, 0), QuatZ(0));
    o.GetRequiredComponent<WhiteBloodCell>().spawnPool = {"runner"};
    t.fx.Step(v.burstEvery - 0.3f);
    EXPECT_EQ(EnemyScene::Out(*t.runners), 0);
    t.fx.Step(0.4f);
    const int out = EnemyScene::Out(*t.runners);
    EXPECT_GE(out, 3);
    EXPECT_LE(out, 5);
    for (int i = 0; i < 12 && o.activeSelf(); ++i) {
        o.SendMessage("CallOnHit", 3.0f);
        t.fx.Step(0.5f);
    }
    EXPECT_FALSE(o.activeSelf());
}

TEST(ArmouredTemplatesTest, TheAcidShootersNozzleWarnsBeforeEverySpit) {
    ArmouredScene t;
    GenericPool* spit = AddTestPool(t.fx.scene(), t.pools->transform(), TestProjectile(), 2);
    t.fx.Frames(1);
    t.pools->pools.Add({"spit", spit});
    const ArmouredValues::Acid& v = ArmouredValues::Shipped().acidShooter;
    GameObject& o = Instantiate(AcidShooterTemplate(), vec3(4, 4, 0), QuatZ(0));
    const AcidWarning& w = o.GetRequiredComponent<AcidWarning>();
    t.fx.Step(v.fireRate - v.warnSeconds - 0.1f);
    EXPECT_FLOAT_EQ(w.warning(), 0.0f);
    t.fx.Step(v.warnSeconds * 0.5f);
    EXPECT_GT(w.warning(), 0.2f);
    EXPECT_EQ(EnemyScene::Out(*spit), 0) << "warned, not yet spat";
    t.fx.Step(v.warnSeconds * 0.5f + 0.15f);
    EXPECT_EQ(EnemyScene::Out(*spit), 1);
    EXPECT_LT(w.warning(), 0.2f);
}

TEST(ArmouredTemplatesTest, TheValuesFileReportsEveryBadValueAtOnce) {
    TempFolder dir;
    const std::string path = dir.path() + "/armoured.json";
    {
        std::ofstream f(path);
        f << R"({"particles": {"vital": "core-hit", "nonVital": "armour-spark"},
                 "impaler": {"maxHealth": -1},
                 "launcher": {}, "whiteBloodCell": {"core": {"MaxHealth": 5, "damageLimit": 1}},
                 "acidShooter": {"fireRate": 1, "bulletSpread": 1, "bulletSpeed": 1,
                                 "bulletColour": [1, 1, 1, 1], "warnSeconds": 2}})";
    }
    try {
        ArmouredValues::Load(path);
        FAIL() << "loaded";
    } catch (const ContentError& e) {
        const std::string m = e.what();
        for (const char* key : {"maxHealth", "core", "fist", "beam", "burstEvery", "warnSeconds"})
            EXPECT_NE(m.find(key), std::string::npos) << key << " in: " << m;
    }
    EXPECT_NO_THROW(ArmouredValues::CheckShipped());
}

}  // namespace
}  // namespace soul::test
