#include "presentation/PostProcessingManager.h"

#include "platform/store/SaveStore.h"
#include "state/StatsHolder.h"

namespace soul {

using namespace platform;

namespace {

struct Look {
    const char* level;
    bool crt, bloom, fastBloom;
};

constexpr Look kLooks[] = {
    {"high", true, true, false},
    {"medium", true, false, true},
    {"low", true, false, false},
    {"verylow", false, false, false},
};

}  // namespace

void PostProcessingManager::Awake() {
    instance = this;
}

void PostProcessingManager::OnDestroy() {
    if (instance.get() == this) instance.reset();
}

void PostProcessingManager::Start() {
    // The state stores "graphics" at its first load, so it is only missing without a state.
    graphics = SaveStore::Load<std::string>("graphics", "high", StatsHolder::kSettingsFile);
    Apply();
}

void PostProcessingManager::SetEffects() {
    // Only the settings screen's changes are logged: a headless run says one line at its end.
    Debug::Log("graphics: " + Apply());
}

std::string PostProcessingManager::Apply() {
    const StatsHolder* stats = StatsHolder::instance.get();
    const std::string level = stats ? stats->graphics : graphics;
    for (const Look& look : kLooks) {
        if (level != look.level) continue;
        if (crt) crt->SetEnabled(look.crt);
        if (bloom) bloom->SetEnabled(look.bloom);
        if (fastBloom) fastBloom->SetEnabled(look.fastBloom);
    }
    return level;
}

}  // namespace soul
