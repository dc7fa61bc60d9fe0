/*
 * Picks and plays the attacks. SwapAttacks writes a new attackID with miscCounter at 0, and the
 * head's physics step then calls that attack's method every step; the method takes the 0 as its
 * entry, keeps its progress in miscCounter and hands back through ToFollow. Spitting also leaves
 * this path: the small spits come from an animation that calls LilSpit, the big volley from a
 * routine beside the physics step.
 */
#include "bosses/snake/SnakeHead.h"
#include "bosses/snake/snakeTail.h"
#include "run/GameChanger.h"
#include "run/PoolManager.h"
#include "ship/ShipMain.h"

namespace soul {

using namespace platform;

namespace {

constexpr float kChooserWait = 5.0f;  // game seconds
constexpr float kWindUp = 2.0f;
constexpr float kLaunched = 5.0f;
constexpr float kChargeOver = 5.5f;
constexpr float kBackAway = 2.0f;       // units per second during the wind-up
constexpr float kSpinRate = 150.0f;     // degrees per second
constexpr float kVolleySpread = 25.0f;  // degrees either side

}  // namespace

std::string SnakeHead::AttackForRoll(int roll) {
    if (roll <= 50) return "follow";
    if (roll <= 99) return "charge";
    if (roll <= 149) return "bigYak";
    if (roll <= 249) return "yakAttack";
    return "tailSpin";
}

bool SnakeHead::InsideArena() const {
    const GameChanger* arena = GameChanger::instance.get();
    if (!arena) return true;
    const vec3 p = transform().position();
    // A wall the scene lacks bounds nothing.
    return (!arena->leftWall || p.x > arena->leftWall->position().x) &&
           (!arena->rightWall || p.x < arena->rightWall->position().x) &&
           (!arena->botWall || p.y > arena->botWall->position().y) &&
           (!arena->topWall || p.y < arena->topWall->position().y);
}

Routine SnakeHead::SwapAttacks() {
    co_await WaitForSeconds(kChooserWait);
    // The next turn is booked before the checks below, since a co_return ahead of it would end the
    // chooser for good.
    StartRoutine(SwapAttacks());
    if (attackID != "follow" || !InsideArena()) co_return;
    // Stays 0 in phase 3, which means follow: the skeleton never picks an attack. Phase 1 stops at
    // 149, short of yakAttack and tailSpin; phase 2 starts at -100, which keeps follow at about a
    // third of the wider range.
    int roll = 0;
    if (phase == 1) {
        roll = Random::RangeInt(0, 149);
    } else if (phase == 2) {
        roll = Random::RangeInt(-100, 349);
    }
    const std::string next = AttackForRoll(roll);
    if (next != "follow") {
        attackID = next;
        miscCounter = 0.0f;
    }
}

void SnakeHead::Charge() {
    if (miscCounter == 0.0f) {
        turnRate = 10.0f;
        PlayClip(chargeSound, 1.0f, 1.1f);
    }
    miscCounter += Time::deltaTime;
    if (miscCounter < kWindUp) {
        straightenSpeed = 3.0f;
        transform().Translate(-transform().up() * (kBackAway * Time::deltaTime));
        RotateToTarget();
        // FixedUpdate steps the tail once more afterwards, so during the wind-up each segment
        // turns twice per physics step.
        for (const Ref<snakeTail>& segment : snake_tail_scripts) {
            if (segment) TailStep(*segment);
        }
    } else if (miscCounter < kLaunched) {
        straightenSpeed = 40.0f;
        SetVelocity(boostSpeed);
        // Jumping the timer to 5 makes the launch happen once. Nothing more is set until 5.5, so
        // the charge takes about 2.5 s in all, not 5.5.
        miscCounter = kLaunched;
    } else if (miscCounter > kChargeOver) {
        turnRate = 2.0f;
        straightenSpeed = 10.0f;
        ToFollow();
    }
}

void SnakeHead::YakAttack() {
    turnRate = 10.0f;
    RotateToTarget();
    if (miscCounter == 0.0f) {
        // Holds off this branch until LilSpit puts the timer back to 0.
        miscCounter = 1.0f;
        if (myAnim) myAnim->SetBool("lilSpit", true);
    }
}

void SnakeHead::LilSpit() {
    if (yakSounds.size() > 1) {
        const int i = Random::RangeInt(1, static_cast<int>(yakSounds.size()) - 1);
        PlayClip(yakSounds[static_cast<size_t>(i)], 0.8f, Random::Range(1.0f, 1.5f));
    }
    ++spitCounter;
    if (PoolManager::instance)
        PoolManager::instance->pools["spit"].GetObject(transform().position(),
                                                       transform().rotation());
    miscCounter = 0.0f;
    const ShipMain* ship = ShipMain::instance.get();
    if (spitCounter == spitAmount || (ship && ship->inDanger)) {
        if (myAnim) myAnim->SetBool("lilSpit", false);
        turnRate = 2.0f;
        spitCounter = 0;
        ToFollow();
    }
}

void SnakeHead::BigYak() {
    if (miscCounter == 0.0f) {
        if (myAnim) myAnim->SetTrigger("bigSpit");
        PlayClip(bigYakSound, 0.8f, 1.0f);
    }
    miscCounter += Time::deltaTime;
    if (miscCounter < 1.0f) {
        RotateToTarget();
    } else if (!yakking) {
        StartRoutine(BigYakRoutine());
    }
}

Routine SnakeHead::BigYakRoutine() {
    yakking = true;
    co_await WaitForSeconds(0.05f);
    // Five volleys of four make 20 spits; with the waits the routine lasts about 0.75 s.
    for (int volley = 1; volley <= 5; ++volley) {
        for (int i = 0; i < 4; ++i) {
            // Leaves just this volley, so the waits and the return to follow still happen without
            // a pool.
            if (!PoolManager::instance) break;
            const float angle = transform().eulerZ() + Random::Range(-kVolleySpread, kVolleySpread);
            PoolManager::instance->pools["spit"].GetObject(transform().position(), QuatZ(angle));
        }
        co_await WaitForSeconds(volley < 5 ? 0.05f : 0.5f);
    }
    // A phase change may have taken the snake out of the volley meanwhile; it keeps its state.
    if (attackID == "bigYak") ToFollow();
    yakking = false;
}

void SnakeHead::SetWings(bool on) {
    for (const Ref<snakeTail>& segment : snake_tail_scripts) {
        if (segment && segment->myAnim) segment->myAnim->SetBool("wings", on);
    }
}

void SnakeHead::TailSpin() {
    if (miscCounter == 0.0f) SetWings(true);
    miscCounter += Time::deltaTime;
    if (miscCounter > 1.0f) {
        // Climbs from 18 at 1 s to 33 at 6 s, so the tail follows the spinning head ever more
        // tightly; the spin covers about 750 degrees.
        straightenSpeed = miscCounter * 3.0f + 15.0f;
        transform().RotateZ(kSpinRate * Time::deltaTime);
    }
    if (miscCounter > 6.0f) {
        SetWings(false);
        ToFollow();
    }
}

}  // namespace soul
