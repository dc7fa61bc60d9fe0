/*
 * Deletes the file named by the shared StatsHolder's statsTag, reloads that holder under the same
 * tag, then refreshes each non-null slot and hides its own object.
 */
#include "state/WarningMessage.h"

#include "platform/core/GameObject.h"
#include "platform/store/SaveStore.h"
#include "state/SaveSlot.h"
#include "state/StatsHolder.h"

namespace soul {

void WarningMessage::DeleteSave() {
    StatsHolder& stats = *StatsHolder::instance;
    platform::SaveStore::DeleteFile(stats.statsTag);
    stats.LoadData(stats.statsTag);
    for (const platform::Ref<SaveSlot>& slot : slots) {
        if (slot) slot->LoadSlot();
    }
    gameObject().SetActive(false);
}

}  // namespace soul
