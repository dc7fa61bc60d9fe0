#include "run/mutators/BaseMutator.h"

#include "run/WaveTally.h"

namespace soul {

using namespace platform;

void BaseMutator::StartMutator() {
    WaveTally::MutatorStarted(mutatorName);
    StartRoutine(Mutator());
}

void BaseMutator::PlayArrival() {
    if (arrival) arrival->Play();
}

Routine BaseMutator::Mutator() {
    co_await WaitForSeconds(1.0f);
}

}  // namespace soul
