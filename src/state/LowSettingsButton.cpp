#include "state/LowSettingsButton.h"

#include "presentation/PostProcessingManager.h"
#include "state/StatsHolder.h"

namespace soul {

void LowSettingsButton::SetLowSettings() {
    if (StatsHolder* stats = StatsHolder::instance.get()) stats->graphics = "verylow";
    if (PostProcessingManager* post = PostProcessingManager::instance.get()) post->SetEffects();
}

}  // namespace soul
