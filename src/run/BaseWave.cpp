#include "run/BaseWave.h"

#include <algorithm>

#include "run/WaveTally.h"
#include "run/waves/WaveLinks.h"

namespace soul {

using namespace platform;

void BaseWave::StartWave(int difficulty) {
    myDifficulty = difficulty;
    WaveTally::WaveStarted(TallyKind());
    StartRoutine(WaveRoutine());
    links().GetMutator(static_cast<float>(difficulty));
}

void BaseWave::CalculateEnemyNumber(int enemiesPerLoop, int loopNumber) {
    links().AddToEnemyCounter(enemiesPerLoop * loopNumber);
}

Routine BaseWave::WaveRoutine() {
    co_await EndOfFrame();
}

int BaseWave::GetEnemyCap(int, const std::string&) const {
    return 0;
}

void BaseWave::Opening(int count, float camSize, float width, float height) {
    CalculateEnemyNumber(1, count);
    links().SetRestingCamSize(camSize);
    links().SetBattleBounds(width, height);
}

WaveLinks& BaseWave::links() {
    return WaveLinks::Get();
}

int BaseWave::R(int percent, int difficulty) {
    // Exact quotient: a true half (0.66 x 25 = 16.5) must not drift to a side in float.
    return RoundHalfEven(static_cast<double>(percent * difficulty) / 100.0);
}

float BaseWave::SlowWait(int difficulty) {
    return static_cast<float>(std::clamp(5 - difficulty, 2, 5));
}

float BaseWave::PartyWait(int difficulty) {
    // The integer division makes this a step: 2 below difficulty 10, 1 from 10 to 19, and 0.3 from
    // 20 on, where the clamp holds.
    return 2.0f - std::clamp(static_cast<float>(difficulty / 10), 0.0f, 1.7f);
}

float BaseWave::Position(int a, int b) {
    return static_cast<float>(Random::RangeInt(a, b));
}

}  // namespace soul
