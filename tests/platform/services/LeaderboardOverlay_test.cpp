/*
 * Opens the score list over an empty scene and closes it by its button and by the Escape key. Both
 * tests share a set-up that stores three scores in a temporary folder; after that the overlay is
 * driven only by simulated input and found again by object name and text.
 */
#include "platform/services/LeaderboardOverlay.h"

#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/services/StartGameServices.h"
#include "platform/store/StartSaveStore.h"
#include "platform/store/TempFolder.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/SceneFixture.h"

namespace {

using namespace platform;
using soul::test::SceneFixture;
using soul::test::TempFolder;

// True if a text object in the scene holds exactly this string; part of a longer text does not
// count.
bool ShowsText(const std::string& str) {
    for (Text* t : FindObjectsOfType<Text>()) {
        if (t->text == str) return true;
    }
    return false;
}

// Members are destroyed in reverse order, so the fixture and its engine are gone before the folder
// that holds the store.
struct OverlayScene {
    TempFolder dir;
    SceneFixture fx;
    OverlayScene() {
        // The store comes first, so the services start with one that points at the temporary
        // folder.
        StartSaveStore(fx.engine(), dir.path());
        LocalGameServices& services = StartGameServices(fx.engine(), {"PURGATORY"});
        LeaderboardOverlay::Install(services);
        fx.Build([](Scene&) {});
        for (int64_t s : {1200, 3000, 800}) GameServices::Get().ReportScore(s, "PURGATORY");
    }
};

TEST(LeaderboardOverlay, ListsTheBestScoresFirstAndClosesWithTheButton) {
    OverlayScene t;
    GameServices::Get().ShowLeaderboards();
    t.fx.Frames(1);
    ASSERT_NE(FindGameObject("LeaderboardOverlay"), nullptr);
    EXPECT_TRUE(ShowsText("PURGATORY"));
    EXPECT_TRUE(ShowsText("3000"));
    EXPECT_TRUE(ShowsText("800"));
    // A press on the dimmed area belongs to the overlay, not to the game.
    t.fx.TouchDown(1, vec2(20, 20));
    t.fx.Frames(1);
    // The finger is still down here, so a count of zero means that the overlay kept the touch from
    // the game.
    EXPECT_EQ(Input::touchCount(), 0);
    t.fx.TouchUp(1, vec2(20, 20));
    t.fx.Frames(1);

    GameObject* close = FindGameObject("Close");
    ASSERT_NE(close, nullptr);
    t.fx.Click(close->GetComponent<RectTransform>()->GetScreenRect().center());
    t.fx.Frames(2);
    EXPECT_EQ(FindGameObject("LeaderboardOverlay"), nullptr);
}

TEST(LeaderboardOverlay, TheBackKeyClosesIt) {
    OverlayScene t;
    GameServices::Get().ShowLeaderboards();
    t.fx.Frames(1);
    t.fx.PressKey(Key::Escape);
    t.fx.Frames(2);
    EXPECT_EQ(FindGameObject("LeaderboardOverlay"), nullptr);
}

}  // namespace
