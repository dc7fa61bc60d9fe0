#include "run/MutatorManager.h"

#include "run/mutators/BaseMutator.h"

namespace soul {

using namespace platform;

void MutatorManager::Awake() {
    instance = this;
}

void MutatorManager::OnDestroy() {
    if (instance.get() == this) instance.reset();
}

void MutatorManager::GetMutator(float difficulty) {
    const int r = Random::RangeInt(1, 24);
    if (!(difficulty > static_cast<float>(r))) return;
    CalculateMutatorPool(difficulty);
    if (MutatorPool.empty()) return;
    const int pick = Random::RangeInt(0, static_cast<int>(MutatorPool.size()) - 1);
    if (BaseMutator* m = MutatorPool[static_cast<size_t>(pick)].get()) m->StartMutator();
}

void MutatorManager::CalculateMutatorPool(float difficulty) {
    MutatorPool.clear();
    for (const Ref<BaseMutator>& m : mutators) {
        if (!m) continue;
        if (static_cast<float>(m->difficultyCapMin) <= difficulty &&
            difficulty <= static_cast<float>(m->difficultyCapMax)) {
            for (int i = 0; i < m->chance; ++i) MutatorPool.push_back(m);
        }
    }
}

}  // namespace soul
