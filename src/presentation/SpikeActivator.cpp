/*
 * Decides once, in Start, whether the object stays active; without a StatsHolder it is switched
 * off.
 */
#include "presentation/SpikeActivator.h"

#include "state/StatsHolder.h"

namespace soul {

void SpikeActivator::Start() {
    const StatsHolder* stats = StatsHolder::instance.get();
    const bool keep = stats && !stats->Arcade && stats->difficulty == "hard";
    if (!keep) gameObject().SetActive(false);
}

}  // namespace soul
