#include "run/WaveManager.h"

#include <cassert>

#include "run/BaseWave.h"
#include "run/waves/WaveLinks.h"
#include "state/StatsHolder.h"

namespace soul {

using namespace platform;

void WaveManager::Start() {
    DrawRunLength();
}

void WaveManager::DrawRunLength() {
    if (lengthDrawn_) return;
    lengthDrawn_ = true;
    runLength = Random::RangeInt(minLength, maxLength - 1);
}

int WaveManager::GetDifficulty() const {
    // A scene opened on its own (no menu before it) plays without a curse.
    const int curse = StatsHolder::instance ? StatsHolder::instance->curse : 0;
    return RoundHalfEven(difCurve.Evaluate(static_cast<float>(waveID))) + curse;
}

void WaveManager::CalculateRun() {
    // One plan per scene: a second call would append a second boss.
    if (runCalculated_) return;
    runCalculated_ = true;
    // Whichever first-frame call comes first, the length is drawn before the plan.
    DrawRunLength();
    if (maxLength == 0) calculationFinished = true;
    while (!calculationFinished) {
        difficulty = GetDifficulty();
        standardWavePool.clear();
        for (const Ref<BaseWave>& wave : waves) {
            if (!wave || wave->type != "classic") continue;
            if (wave->difficultyCapMin > difficulty || difficulty > wave->difficultyCapMax)
                continue;
            for (int i = 0; i < wave->chance; ++i) standardWavePool.push_back(wave);
        }
        // No wave allows this difficulty: the plan stops here, without its boss. The content
        // check at start-up keeps shipped tables from getting here.
        if (standardWavePool.empty()) return;
        const int pick = Random::RangeInt(0, static_cast<int>(standardWavePool.size()) - 1);
        Ref<BaseWave> wave = standardWavePool[static_cast<size_t>(pick)];
        CalculateEnemyCaps(*wave);
        if (waveID >= runLength) calculationFinished = true;
        if (miniBoss != 0 && miniBoss == waveID + 1) wave = minibossWave;
        thisRun.push_back({wave, difficulty});
        ++waveID;
    }
    thisRun.push_back({bossWave, 0});
}

void WaveManager::CalculateEnemyCaps(const BaseWave& wave) {
    auto grow = [&](const std::string& name, int& poolSize) {
        const int cap = wave.GetEnemyCap(difficulty, name);
        if (poolSize < cap) poolSize = cap;
    };
    WaveLinks::Get().ForEachEnemyPool(grow);
}

void WaveManager::startWave(int nextWave) {
    if (nextWave < 0 || nextWave >= static_cast<int>(thisRun.size())) return;
    const waveClass& entry = thisRun[static_cast<size_t>(nextWave)];
    assert(entry.myWave && "a planned wave's component is gone");
    if (entry.myWave) entry.myWave->StartWave(entry.myDifficulty);
    if (nextWave != 0) WaveLinks::Get().StartArcadePause();
}

}  // namespace soul
