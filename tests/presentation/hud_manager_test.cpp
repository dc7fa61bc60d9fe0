/*
 * Checks the weapon HUD and the health bar against the ready-made input scene, which supplies the
 * HUD, ship, stats and bar. The tests call the HUD or the ship directly and read the resulting
 * texts, sprites, slots and scales without stepping frames themselves. Buttons live in a list
 * whose order is the order of adding, which need not match the slot numbers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "presentation/HealthBar.h"
#include "presentation/ShuffleHud.h"
#include "ship/InputTestScene.h"

namespace {

using namespace platform;
using soul::test::InputScene;
using soul::test::TestButton;

TEST(HudManagerTest, AmmunitionShowsAsABareNumberOnlyForWeaponsThatUseIt) {
    InputScene t;
    t.hud->SetAmmoText(12, true);
    EXPECT_EQ(t.ammoText->text, "12");
    t.hud->SetAmmoText(12, false);
    EXPECT_EQ(t.ammoText->text, "");
}

TEST(HudManagerTest, AddedButtonsSitAtTheirSlotUnderTheHudAndRingOnlyTheActiveWeapon) {
    InputScene t({{{"gunA", 0}, {"gunB", 1}, {"gunC", 2}}});
    // Sprites are compared by address, so two empty ones are enough to tell the states apart.
    static const Sprite idle, chosen;
    t.hud->innactiveSprite = &idle;
    t.hud->activeSprite = &chosen;
    // Adding gunB first makes the list B, A, C, while the slots run A, B, C. The slot checks at
    // the end rely on this difference.
    t.hud->AddWeapon(TestButton("gunB"), 1);
    soul::InActiveWeapon* b = t.hud->ButtonOfSlot(1);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->transform().parent(), &t.hud->transform());
    EXPECT_EQ(b->transform().position(), t.hud->weaponSlots[1]->position());
    EXPECT_FLOAT_EQ(b->transform().localScale().x, 0.8f);
    t.AddButtons({{"gunA", 0}, {"gunC", 2}});
    ASSERT_EQ(t.hud->weapons.size(), 3u);

    t.hud->ChangeWeaponTo("gunC");
    for (const auto& w : t.hud->weapons) {
        EXPECT_EQ(w->myGraphic->sprite, w->myName == "gunC" ? &chosen : &idle) << w->myName;
    }
    // The slots go, in list order, to the buttons that are not the active weapon's.
    t.hud->CalculateSlots();
    EXPECT_EQ(t.hud->weapons[0]->mySlot, t.hud->weaponSlots[0]);  // gunB
    EXPECT_EQ(t.hud->weapons[1]->mySlot, t.hud->weaponSlots[1]);  // gunA
    EXPECT_EQ(t.hud->weapons[2]->mySlot, t.hud->weaponSlots[2]);  // gunC kept its own
}

TEST(HudManagerTest, TheShipMarksItsWeaponAndShowsItsPictureOnEverySwitch) {
    InputScene t({{{"gunA", 0}, {"gunB", 1}}});
    t.AddButtons({{"gunA", 0}, {"gunB", 1}});
    GameObject& shuffleObj = t.fx.Create("shuffle");
    auto& picture = shuffleObj.AddComponent<Image>();
    auto& shuffle = shuffleObj.AddComponent<soul::ShuffleHud>();
    shuffle.weaponImage = picture;
    static const Sprite shipLook;
    // Set before the switch, since SwitchWeapons is what brings the ship's current sprite into the
    // picture.
    t.ship->mySR->sprite = &shipLook;
    t.ship->SwitchWeapons("gunB");
    EXPECT_TRUE(t.hud->ButtonOfSlot(1)->active);
    EXPECT_FALSE(t.hud->ButtonOfSlot(0)->active);
    EXPECT_EQ(picture.sprite, &shipLook);
}

TEST(HudManagerTest, HealthBarScalesToTheShareOfMaximumHealth) {
    InputScene t;
    t.bar->maxHealth = 10.0f;
    // 2.5 of 10 gives a width of 0.25; the height must stay at 1.
    t.bar->DrawBar(2.5f);
    EXPECT_FLOAT_EQ(t.bar->transform().localScale().x, 0.25f);
    EXPECT_FLOAT_EQ(t.bar->transform().localScale().y, 1.0f);
    t.stats->upgrades[0].level = 1;  // "health" now reads 12
    // Raising the level does not call the bar, so UpdateHealth has to carry the new maximum to
    // both the bar and the ship.
    t.bar->UpdateHealth();
    EXPECT_FLOAT_EQ(t.bar->maxHealth, 12.0f);
    EXPECT_FLOAT_EQ(t.ship->maxHealth, 12.0f);
}

}  // namespace
