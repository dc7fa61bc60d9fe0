/*
 * Creates the local game services and passes their ownership to the engine. The folder path is
 * read during the call, so it has to be set beforehand.
 */
#include "platform/services/StartGameServices.h"

#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/services/LocalGameServices.h"
#include "platform/store/StartSaveStore.h"

namespace platform {

LocalGameServices& StartGameServices(Engine& engine, std::vector<std::string> leaderboards) {
    return engine.AddService(std::make_unique<LocalGameServices>(Application::persistentDataPath,
                                                                 std::move(leaderboards)));
}

}  // namespace platform
