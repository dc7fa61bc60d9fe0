#include "run/waves/RandomWave.h"

#include <algorithm>

#include "run/waves/WaveLinks.h"

namespace soul {

using namespace platform;

std::vector<RandomWave::Enemy> RandomWave::CreateEnemyPool() const {
    std::vector<Enemy> pool;
    for (const Enemy& kind : enemies) {
        const int n = platform::RoundHalfEven(static_cast<double>(kind.difficultyFactor) *
                                              static_cast<double>(myDifficulty));
        if (kind.minDif >= myDifficulty) continue;
        for (int i = 0; i < n + kind.baseChance + 1; ++i) pool.push_back(kind);
    }
    return pool;
}

void RandomWave::GetDirections() {
    directions_ = {Direction::up, Direction::down, Direction::left, Direction::right};
    const int remove = Random::RangeInt(0, 2) + 1;
    for (int i = 0; i < remove; ++i) {
        const int at = Random::RangeInt(0, static_cast<int>(directions_.size()) - 1);
        directions_.erase(directions_.begin() + at);
    }
}

void RandomWave::RandomWaveType() {
    wt_ = Random::RangeInt(0, 1) == 0 ? WaveType::mixed : WaveType::solo;
}

Routine RandomWave::WaveRoutine() {
    camSize_ = static_cast<float>(Random::RangeInt(6, 9));
    links().SetRestingCamSize(camSize_);
    roomWidth_ = Random::Range(3.0f * camSize_, 5.0f * camSize_);
    roomHeight_ = Random::Range(2.0f * camSize_, 4.0f * camSize_);
    if (Endless) {
        roomWidth_ = Random::Range(3.0f * camSize_, 6.0f * camSize_);
        roomHeight_ = Random::Range(2.0f * camSize_, 6.0f * camSize_);
    }
    links().SetBattleBounds(roomWidth_, roomHeight_);
    RandomWaveType();
    GetDirections();
    waveSpeed_ =
        std::clamp(static_cast<float>(Random::RangeInt(0, 4) - myDifficulty / 10), 0.5f, 100.0f);
    co_await WaitForSeconds(kSettle);
    StartRoutine(SpawnRoutine());
}

Routine RandomWave::SpawnRoutine() {
    spawnPool = CreateEnemyPool();
    spawnList_.clear();
    // An empty table at this difficulty brings nothing and announces nothing.
    if (spawnPool.empty()) co_return;
    const auto draw = [this] {
        return spawnPool[static_cast<size_t>(
            Random::RangeInt(0, static_cast<int>(spawnPool.size()) - 1))];
    };
    const Enemy first = draw();
    Enemy current = first;
    int danger = 0;
    const int budget = 2 * myDifficulty + 1;
    while (danger < budget) {
        if (wt_ == WaveType::mixed) current = draw();
        spawnList_.push_back(current.name);
        // A kind of no danger would never fill the budget; start-up refuses such tables.
        danger += std::max(current.danger, 1);
    }
    CalculateEnemyNumber(1, static_cast<int>(spawnList_.size()));
    const std::vector<std::string> list = spawnList_;
    const std::vector<Direction> walls = directions_;
    for (const std::string& name : list) {
        const Direction wall =
            walls[static_cast<size_t>(Random::RangeInt(0, static_cast<int>(walls.size()) - 1))];
        const bool across = wall == Direction::up || wall == Direction::down;
        const float position = (across ? roomWidth_ : roomHeight_) * Random::Range(-0.45f, 0.45f);
        co_await WaitForSeconds(waveSpeed_);
        links().SpawnSpecificEnemy(name, position, static_cast<int>(wall));
    }
}

}  // namespace soul
