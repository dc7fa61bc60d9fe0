#include "run/waves/MultiPurposeWave.h"

#include <algorithm>

#include "run/waves/WaveLinks.h"

namespace soul {

using namespace platform;

int MultiPurposeWave::Loops(const SpawnRoutine& stream, int d) {
    return stream.i_base + RoundHalfEven(static_cast<double>(d) * stream.i_mod);
}

float MultiPurposeWave::Wait(const SpawnRoutine& stream, int d) {
    return stream.t_base - std::clamp(static_cast<float>(d) * stream.t_mod, 0.0f, 100.0f);
}

Routine MultiPurposeWave::WaveRoutine() {
    links().SetRestingCamSize(camSize);
    links().SetBattleBounds(roomWidth, roomHeight);
    co_await WaitForSeconds(kSettle);
    for (size_t i = 0; i < spawnRoutines.size(); ++i) {
        SpawnRoutine& stream = spawnRoutines[i];
        stream.spawnPool = links().CreatePool(stream.enemyNames, stream.enemyChances, myDifficulty);
        StartRoutine(Stream(i));
    }
}

Routine MultiPurposeWave::Stream(size_t index) {
    // A copy: the stream keeps its own pool and values even if a later start rebuilds them.
    const SpawnRoutine stream = spawnRoutines[index];
    const int d = myDifficulty;
    const int loops = Loops(stream, d);
    // A stream with nothing to spawn at this difficulty announces nothing, or the wave would
    // wait for enemies that never come.
    if (stream.spawnPool.empty() || stream.spawnSide.empty()) co_return;
    CalculateEnemyNumber(stream.amountToSpawn, loops);
    const auto draw = [&stream] {
        return stream.spawnPool[static_cast<size_t>(
            Random::RangeInt(0, static_cast<int>(stream.spawnPool.size()) - 1))];
    };
    if (stream.waveType == WaveType::constant) enemyType = draw();
    const std::string constant = enemyType;
    for (int loop = 0; loop < loops; ++loop) {
        for (int n = 0; n < stream.amountToSpawn; ++n) {
            const Direction wall = stream.spawnSide[static_cast<size_t>(
                Random::RangeInt(0, static_cast<int>(stream.spawnSide.size()) - 1))];
            const bool across = wall == Direction::up || wall == Direction::down;
            const float position = (across ? roomWidth : roomHeight) *
                                   Random::Range(stream.spawnPosMin, stream.spawnPosMax);
            co_await WaitForSeconds(Wait(stream, d));
            if (stream.waveType == WaveType::constant) {
                links().SpawnSpecificEnemy(constant, position, static_cast<int>(wall));
            } else {
                links().SpawnEnemyFromPool(stream.spawnPool, position, static_cast<int>(wall));
            }
        }
    }
}

}  // namespace soul
