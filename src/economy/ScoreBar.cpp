/*
 * Keeps a score and a meter from 0 to 100 whose overflow raises the multiplier and whose
 * exhaustion lowers it. Update draws the meter, then drains it once the allowance from the last
 * gain has run out. Points are scaled by the multiplier in force when they are added, so later
 * changes leave the score alone.
 */
#include "economy/ScoreBar.h"

#include <string>

#include "economy/PerkManager.h"
#include "platform/anim/Animator.h"
#include "platform/ui/Text.h"

namespace soul {

using namespace platform;

void ScoreBar::Awake() {
    instance = this;
    SetMultiplier();
    AddScore(0);
}

void ScoreBar::Update() {
    if (Transform* fill = scoreBar.get())
        fill->SetLocalScale(vec3(fillAmount / 100.0f, 1.0f, 1.0f));
    if (fillAmount <= 0.0f) {
        // At multiplier 1 there is no step left to lose, so draining stops until AddJuice clears
        // the flag.
        if (multiplier < 2) {
            empty = true;
        } else {
            fillAmount = 100.0f;
            --multiplier;
            SetMultiplier();
        }
    }
    if (allowanceTime > 0.0f) {
        allowanceTime -= Time::deltaTime;
    } else if (!empty) {
        // At 3 per second a full meter lasts about 33 game seconds.
        fillAmount -= kDrainPerSecond * Time::deltaTime;
    }
}

void ScoreBar::AddScore(int ammountToAdd) {
    score += ammountToAdd * multiplier;
    if (Text* t = scoreText.get()) t->text = std::to_string(score);
}

void ScoreBar::AddJuice(float juice, float allowance) {
    Trigger("add");
    allowanceTime = allowance;
    empty = false;
    if (PerkManager::Check("dare devil", "good")) juice *= 2.0f;
    fillAmount += juice;
    // The excess carries over: 90 plus 20 leaves 10 at the next multiplier. At the top multiplier
    // it is cut to 100.
    if (fillAmount > 100.0f) {
        if (multiplier < kMaxMultiplier) {
            fillAmount -= 100.0f;
            ++multiplier;
            SetMultiplier();
        } else {
            fillAmount = 100.0f;
        }
    }
}

void ScoreBar::RemoveJuice(float juice) {
    Trigger("remove");
    fillAmount -= juice;
    // The shortfall carries down: 10 minus 30 leaves 80 one multiplier lower. Exactly 0 is left
    // for Update to handle.
    if (fillAmount < 0.0f) {
        if (multiplier > 1) {
            fillAmount += 100.0f;
            --multiplier;
            SetMultiplier();
        } else {
            empty = true;
            fillAmount = 0.0f;
        }
    }
}

void ScoreBar::SetMultiplier() {
    if (Text* t = multiplierText.get()) t->text = std::to_string(multiplier);
}

void ScoreBar::Trigger(const char* name) {
    if (Animator* a = myAnim.get()) a->SetTrigger(name);
}

}  // namespace soul
