/*
 * Deactivates its own object at Start unless the settings file holds gameCompleted as true; a
 * missing key counts as false.
 */
#include "state/BloodActivator.h"

#include "platform/core/GameObject.h"
#include "platform/store/SaveStore.h"
#include "state/StatsHolder.h"

namespace soul {

void BloodActivator::Start() {
    const bool completed =
        platform::SaveStore::Load("gameCompleted", false, StatsHolder::kSettingsFile);
    if (!completed) gameObject().SetActive(false);
}

}  // namespace soul
