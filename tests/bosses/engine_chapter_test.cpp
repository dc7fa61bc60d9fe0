#include <gtest/gtest.h>

#include "bosses/engine/EngineThirdForm.h"
#include "bosses/engine/TheEngine.h"
#include "economy/PurificationManager.h"
#include "platform/core/Core.h"
#include "platform/store/TempFolder.h"
#include "platform/ui/RectTransform.h"
#include "run/ChapterStartup.h"
#include "run/EnemyManager.h"
#include "run/EventController.h"
#include "run/GameChanger.h"
#include "run/WaveManager.h"
#include "ship/ShipMain.h"
#include "state/StatsHolder.h"
#include "support/GameContent.h"
#include "support/SceneFixture.h"

namespace soul::test {
namespace {

using namespace platform;

/// The third chapter from its title card to its end: the run goes straight on to its boss
/// wave (the waves before it have their own tests), the player's shots (the test's input)
/// land on the machine's core and then on its third form, and the third form's death ends
/// the chapter in the purification with the souls banked, and the next chapter's button opens
/// the fourth.
TEST(EngineChapterTest, TheEngineAndItsThirdFormEndTheThirdChapterWithItsReward) {
    TempFolder dir;
    SceneFixture fx(7, 1.0f / 30.0f);
    StartGameContent(fx, dir.path());
    fx.engine().LoadSceneNow("Section3");
    fx.Frames(2);
    if (ChapterStartup* startup = FindObjectOfType<ChapterStartup>()) startup->CloseTutorial();
    EventController* ec = EventController::instance.get();
    ASSERT_TRUE(ec && ec->wm && !ec->wm->thisRun.empty());
    const int boss = static_cast<int>(ec->wm->thisRun.size()) - 1;
    ec->waveNumber = boss;  // the run's first wave to start is its last
    for (int i = 0; i < 30 * 15 && ec->waveNumber == boss; ++i) fx.Frames(1);
    ASSERT_EQ(ec->waveNumber, boss + 1) << "the title card has played and the run begun";
    fx.Frames(1);
    TheEngine* engine = FindObjectOfType<TheEngine>();
    ASSERT_TRUE(engine) << "the last wave of the third chapter brings the machine";
    Ref<GameObject> machine = &engine->gameObject();
    Transform* core = machine->transform().Find("CoreHit");
    ASSERT_TRUE(core);
    ASSERT_TRUE(ShipMain::instance);
    StatsHolder& stats = *StatsHolder::instance;
    ASSERT_EQ(GameChanger::instance->thisChapter, 3);

    const int soulsAtStart = stats.soulsBanked;
    int formsSeen = 0;
    Ref<GameObject> third;
    for (int frame = 0; frame < 150 * 30 && stats.chapter != 4; ++frame) {
        ShipMain::instance->invinsible = true;  // the test's pilot does not dodge
        if (machine) {
            formsSeen |= 1 << engine->form;
            core->gameObject().SendMessage("CallOnHit", 2.0f);
        } else if (EngineThirdForm* form = FindObjectOfType<EngineThirdForm>()) {
            formsSeen |= 1 << 3;
            third = &form->gameObject();
            EnemyManager::instance->HitEnemy(*third, 2.0f, 1.0f, 0.0f, vec2(0.0f));
        }
        fx.Frames(1);
    }
    EXPECT_EQ(formsSeen, (1 << 1) | (1 << 2) | (1 << 3)) << "pink, red, then the third form";
    ASSERT_EQ(stats.chapter, 4) << "the purification moved the chapter on";
    EXPECT_TRUE(stats.chapterDisplay);
    fx.Frames(2);
    EXPECT_FALSE(third) << "the third form is gone";
    // The slow motion and the fade, then the ship leaves; the reward comes two seconds later.
    fx.Step(4.0f + 5.0f + 1.0f);
    EXPECT_FALSE(ShipMain::instance->gameObject().activeSelf());
    const int before = stats.soulsBanked;
    fx.Step(1.5f);
    EXPECT_EQ(stats.soulsBanked, before + PurificationManager::kReward);
    // The two bursts' two hundred souls, of a tier each, reached the ship before it left.
    EXPECT_GE(stats.soulsBanked - PurificationManager::kReward - soulsAtStart,
              TheEngine::kDeathSouls + EngineThirdForm::kDeathSouls);

    // On into the fourth chapter through the loading card.
    fx.Step(2.5f);
    GameObject* next = FindGameObject("NEXT CHAPTER");
    ASSERT_NE(next, nullptr);
    fx.Tap(next->GetComponent<RectTransform>()->GetScreenRect().center());
    for (int i = 0; i < 30 * 5 && fx.scene().name() != "Section4"; ++i) fx.Frames(1);
    EXPECT_EQ(fx.scene().name(), "Section4");
    StatsHolder::instance.reset();
}

}  // namespace
}  // namespace soul::test
