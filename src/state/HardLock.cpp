/*
 * Reads hardUnlocked from the settings file at Start and switches the lock, the hard object and
 * the button to match; unset references are skipped.
 */
#include "state/HardLock.h"

#include "platform/core/GameObject.h"
#include "platform/store/SaveStore.h"
#include "platform/ui/Button.h"
#include "state/StatsHolder.h"

namespace soul {

void HardLock::Start() {
    allow = platform::SaveStore::Load("hardUnlocked", false, StatsHolder::kSettingsFile);
    if (lockey) lockey->SetActive(!allow);
    if (hard) hard->SetActive(allow);
    if (butt) butt->interactable = allow;
}

}  // namespace soul
