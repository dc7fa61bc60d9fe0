/*
 * Sets both button lists active or inactive once, at Start, from the StatsHolder's betaBuild flag;
 * without a StatsHolder the build counts as ordinary.
 */
#include "state/ActivateBetaButtons.h"

#include "platform/core/GameObject.h"
#include "state/StatsHolder.h"

namespace soul {

void ActivateBetaButtons::Start() {
    const bool beta = StatsHolder::instance && StatsHolder::instance->betaBuild;
    for (const auto& b : betaButtons) {
        if (b) b->SetActive(beta);
    }
    for (const auto& b : nonBetaButtons) {
        if (b) b->SetActive(!beta);
    }
}

}  // namespace soul
