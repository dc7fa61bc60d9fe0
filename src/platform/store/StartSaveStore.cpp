#include "platform/store/StartSaveStore.h"

#include <SDL.h>

#include <filesystem>

#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/store/PosixSaveFileSystem.h"
#include "platform/store/SaveFileStore.h"

namespace platform {

std::string ChooseSaveFolder(const std::string& saveDir) {
    if (!saveDir.empty()) return saveDir;
    if (char* pref = SDL_GetPrefPath("SoulArcade", "SoulArcade")) {
        std::string folder = pref;
        SDL_free(pref);
        // SDL may just have created both levels; a crash must not take them back.
        const std::filesystem::path saves = std::filesystem::path(folder).parent_path();
        PosixSaveFileSystem fs;
        fs.SyncFolder(saves.parent_path().string());
        fs.SyncFolder(saves.parent_path().parent_path().string());
        return folder;
    }
    Debug::LogWarning(std::string("no user data folder (") + SDL_GetError() +
                      "); saving beside the game in 'saves'");
    return "saves";
}

SaveFileStore& StartSaveStore(Engine& engine, const std::string& saveDir) {
    const std::string folder = ChooseSaveFolder(saveDir);
    auto store = std::make_unique<SaveFileStore>(folder);
    store->LockFolder();  // before any file of the folder is read or written
    Application::persistentDataPath = folder;
    return engine.AddService(std::move(store));
}

}  // namespace platform
