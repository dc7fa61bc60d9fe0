/*
 * Watches an enemy's body and eyes through its life: handed out, excited, blinking, dying and
 * handed out again. TemplateScene builds a register and a test pool of a bare enemy wearing a body
 * and two eyes; the tests set a flag or trigger, step time, and read scales, alpha and animator
 * state. The pool gives the same object back, which is how leftovers from an earlier life are
 * caught. The last test runs a whole demo scene and also demands a quiet log.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "bosses/EyeScript.h"
#include "content/Content.h"
#include "content/enemies/EnemyBody.h"
#include "content/enemies/EyeTemplate.h"
#include "enemies/BaseEnemy.h"
#include "platform/audio/Audio.h"
#include "platform/render/SpriteFactory.h"
#include "platform/store/StartSaveStore.h"
#include "platform/store/TempFolder.h"
#include "run/EnemyManager.h"
#include "run/GenericPool.h"
#include "run/PoolManager.h"
#include "state/StatsHolder.h"
#include "support/SceneFixture.h"
#include "support/TestArena.h"

namespace soul::test {
namespace {

using namespace platform;

// Adds nothing to BaseEnemy, so what the tests see is the shared behaviour alone.
class Plain : public BaseEnemy {};

void BuildEyed(GameObject& root) {
    auto& e = root.AddComponent<Plain>();
    EnemyBodyParts parts =
        WearBody(e, SpriteFactory::Circle(0.5f), vec4(1.0f, 0.4f, 0.2f, 1.0f), 0.5f);
    // WearEyes needs the body transform that WearBody returns, so the body comes first. The two
    // positions make the two eye scripts that the death test counts.
    WearEyes(e, parts.body.transform(), {{-0.15f, 0.1f}, {0.15f, 0.1f}});
}

const Prefab kEyed{"eyed", BuildEyed};

struct TemplateScene {
    SceneFixture fx;
    GenericPool* pool = nullptr;
    EnemyManager* reg = nullptr;

    TemplateScene() {
        fx.Build([&](Scene& s) {
            reg = &s.CreateObject("Register").AddComponent<EnemyManager>();
            GameObject& root = s.CreateObject("Pools");
            pool = AddTestPool(s, root.transform(), kEyed, 1);
        });
        // reg and pool are set inside Build; the extra frame lets the scene start before anything
        // is handed out.
        fx.Frames(1);
    }
    Plain& HandOut() {
        GameObject* o = pool->GetObject(vec3(0), QuatZ(0));
        return o->GetRequiredComponent<Plain>();
    }
};

int Out(const GenericPool& pool) {
    int n = 0;
    // A null entry counts as not out.
    for (const auto& o : pool.poolList) n += o && o->activeSelf() ? 1 : 0;
    return n;
}

Transform& Part(BaseEnemy& e, const char* path) {
    // The path must name an existing child, because the result is dereferenced at once.
    return *e.transform().Find(path);
}

float FlashAlpha(BaseEnemy& e) {
    return Part(e, "Flash").gameObject().GetComponent<SpriteRenderer>()->color.a;
}

TEST(EnemyTemplatesTest, TheDeathFlashesShrinksAndSwitchesTheEnemyOffAtItsEnd) {
    // Opened before the scene is built, so the check at the end covers messages from the set-up as
    // well.
    Debug::Capture log;
    TemplateScene t;
    Plain& e = t.HandOut();
    // Set by hand, so that the 0 expected later shows the death was counted exactly once.
    t.reg->enemyCounter = 1;
    t.fx.Frames(2);
    EXPECT_FLOAT_EQ(FlashAlpha(e), 0.0f);
    EXPECT_FLOAT_EQ(Part(e, "Body").localScale().x, 1.0f);

    e.OnDeath();
    // The death is read at three moments: at 0.1 s the flash is bright, at 0.3 s the body has
    // shrunk but the object is still on, and at 0.45 s it is off.
    t.fx.Step(0.1f);
    EXPECT_GT(FlashAlpha(e), 0.5f);
    t.fx.Step(0.2f);
    EXPECT_LT(Part(e, "Body").localScale().x, 0.3f);
    EXPECT_TRUE(e.gameObject().activeSelf());
    t.fx.Step(0.15f);
    EXPECT_FALSE(e.gameObject().activeSelf());
    EXPECT_EQ(t.reg->enemyCounter, 0);

    // Its next life starts whole, eyes open and shown.
    Plain& again = t.HandOut();
    ASSERT_EQ(&again, &e);
    t.fx.Frames(1);
    EXPECT_FLOAT_EQ(Part(e, "Body").localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(FlashAlpha(e), 0.0f);
    EXPECT_EQ(e.myAnim->GetCurrentAnimatorStateInfo().name, "idle");
    ASSERT_EQ(e.myEyeScripts.size(), 2u);
    for (const auto& eye : e.myEyeScripts) EXPECT_TRUE(eye->myRend->enabled());
    for (const LogEntry& l : log.entries()) EXPECT_EQ(l.level, LogLevel::Info) << l.text;
}

TEST(EnemyTemplatesTest, AnEnemySwitchedOffInTheFrameItDiedDoesNotDieAgainInItsNextLife) {
    TemplateScene t;
    Plain& e = t.HandOut();
    t.fx.Frames(2);
    e.OnDeath();  // "dead" is set but not yet played
    e.DestroyEnemy();
    t.HandOut();
    // Well past the 0.45 s in which the test above sees a death finish, so a "dead" left over from
    // the first life would have switched the enemy off by now.
    t.fx.Step(1.0f);
    EXPECT_TRUE(e.gameObject().activeSelf());
    EXPECT_EQ(e.myAnim->GetCurrentAnimatorStateInfo().name, "idle");
}

TEST(EnemyTemplatesTest, EyesWidenWhenExcitedAndABlinkShutsOnlyTheLid) {
    TemplateScene t;
    Plain& e = t.HandOut();
    t.fx.Frames(2);
    EyeScript& eye = *e.myEyeScripts[0];
    Transform& ball = eye.transform();
    Transform& pupil = *ball.Find("Pupil");
    EXPECT_FLOAT_EQ(ball.localScale().x, 1.0f);

    e.SetEyes("excited", true);
    t.fx.Step(0.3f);
    EXPECT_NEAR(ball.localScale().x, 1.3f, 1e-3f);
    EXPECT_NEAR(ball.localScale().y, 1.3f, 1e-3f);
    EXPECT_LT(pupil.localScale().x, 0.7f);

    eye.myEyeAnim->SetTrigger("blinkStart");
    t.fx.Step(0.1f);
    // Only y closes while x keeps the excited 1.3, so the lid works on top of the widening. After
    // blinkEnd y must return to 1.3, not to 1, because "excited" is still set.
    EXPECT_LT(ball.localScale().y, 0.15f);
    EXPECT_NEAR(ball.localScale().x, 1.3f, 1e-3f);
    eye.myEyeAnim->SetTrigger("blinkEnd");
    t.fx.Step(0.15f);
    EXPECT_NEAR(ball.localScale().y, 1.3f, 1e-3f);

    e.SetEyes("excited", false);
    t.fx.Step(0.4f);
    EXPECT_NEAR(ball.localScale().x, 1.0f, 1e-3f);
}

TEST(EnemyTemplatesTest, EyesFlickerWhileTheirBlinkIsHeldAndSettleWhenItIsLet) {
    TemplateScene t;
    Plain& e = t.HandOut();
    t.fx.Frames(2);
    Transform& ball = e.myEyeScripts[0]->transform();
    // Keeps the smallest lid height over the span, since a single reading could fall on a moment
    // when the eye is open. It starts at 10, far above the scales seen here.
    const auto lowest = [&](float seconds) {
        float low = 10.0f;
        for (float s = 0.0f; s < seconds; s += t.fx.frameTime()) {
            t.fx.Frames(1);
            low = std::min(low, ball.localScale().y);
        }
        return low;
    };
    e.SetEyes("blink", true);
    EXPECT_LT(lowest(0.6f), 0.15f);
    // Time has moved on by the first 0.6 s, so one blink that never repeats would fail here.
    EXPECT_LT(lowest(0.6f), 0.15f) << "again and again";
    e.SetEyes("blink", false);
    e.SetEyes("excited", true);
    t.fx.Step(0.2f);
    EXPECT_NEAR(ball.localScale().x, 1.3f, 1e-3f) << "back to wide";
}

TEST(EnemyTemplatesTest, ThePoolsDemoShowsEyedDronesDyingAndDroppingSoulsQuietly) {
    TempFolder dir;
    SceneFixture fx;
    Application::assetsPath = SOUL_SOURCE_ASSETS;
    StartSaveStore(fx.engine(), dir.path());
    StartAudio(fx.engine(), true);
    RegisterContent(fx.engine());
    // Opened after the start-up calls, so only what is logged from the demo's loading onwards has
    // to be quiet.
    Debug::Capture log;
    fx.engine().LoadSceneNow("PoolsDemo");
    int mostCoins = 0, mostEnemies = 0;
    for (int i = 0; i < 6 * 60; ++i) {
        fx.Frames(1);
        // Peaks are kept because coins and enemies come and go, and a count at the end could miss
        // them.
        mostCoins = std::max(mostCoins, Out(PoolManager::instance->pools["coins"]));
        mostEnemies =
            std::max(mostEnemies, static_cast<int>(EnemyManager::instance->enemiesOnScreen.size()));
    }
    EXPECT_GE(mostEnemies, 4);
    EXPECT_GE(mostCoins, 3);
    for (const LogEntry& l : log.entries()) EXPECT_EQ(l.level, LogLevel::Info) << l.text;
    StatsHolder::instance.reset();
}

}  // namespace
}  // namespace soul::test
