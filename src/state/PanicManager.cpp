#include "state/PanicManager.h"

#include "platform/core/Application.h"
#include "state/StatsHolder.h"

namespace soul {

void PanicManager::Panic() {
    // Through the state, not the bare file: quitting saves the current file, which would
    // otherwise write the wiped values straight back from memory.
    StatsHolder::instance->DeleteSave();
    platform::Application::Quit();
}

}  // namespace soul
