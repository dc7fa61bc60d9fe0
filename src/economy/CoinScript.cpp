/*
 * Settles a coin's kind on each activation and pays it out on contact. The kind is rolled upward
 * from penny, and Become keeps type, value, size and colour in step. The value goes to the banked
 * souls before the HUD text is refreshed.
 */
#include "economy/CoinScript.h"

#include "economy/ScoreBar.h"
#include "presentation/HUD_Manager.h"
#include "state/StatsHolder.h"

namespace soul {

using namespace platform;

void CoinScript::AdditionalStartFunctions() {
    // A pooled coin may have ended its last activation as a dime, so it is reset before rolling.
    Become("penny", 3, 0.3f, penny);
    RollUpgrade();
}

void CoinScript::Become(const char* type, int coinValue, float scale, vec4 colour) {
    coinType = type;
    value = coinValue;
    transform().SetLocalScale(vec3(scale, scale, 1.0f));
    if (mySR) mySR->color = colour;
}

void CoinScript::RollUpgrade() {
    // A dime is the best a coin gets: at most two rolls.
    while (coinType != "dime") {
        const int r = Random::RangeInt(0, 100);
        const StatsHolder* stats = StatsHolder::instance.get();
        luck = stats ? stats->GetUpgradeStat("luck", 1) : luck;
        // With luck at 80, draws 0 to 80 keep the coin and 81 to 100 raise it, so a higher value
        // means fewer upgrades.
        if (static_cast<float>(r) <= luck) return;
        if (coinType == "penny")
            Become("nickel", 10, 0.4f, nickel);
        else
            Become("dime", 20, 0.5f, dime);
    }
}

void CoinScript::OnPlayerContact() {
    if (StatsHolder* stats = StatsHolder::instance.get()) stats->soulsBanked += value;
    PlaySound("Ding");
    if (HUD_Manager* hud = HUD_Manager::instance.get()) hud->SetSoulText();
    if (ScoreBar* bar = ScoreBar::instance.get()) bar->AddScore(value);
}

}  // namespace soul
