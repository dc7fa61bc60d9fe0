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
    // No organisation folder: one SoulArcade folder under the XDG data home.
    if (char* pref = SDL_GetPrefPath("", "SoulArcade")) {
        std::string folder = pref;
        SDL_free(pref);
        // SDL may just have created both levels; a crash must not take them back.
        const std::filesystem::path saves = std::filesystem::path(folder).parent_path();
        PosixSaveFileSystem fs;
        fs.SyncFolder(saves.parent_path().string());
        fs.SyncFolder(saves.parent_path().parent_path().string());
        return folder;
    }
    std::error_code ec;
    const std::string here = std::filesystem::absolute("saves", ec).string();
    Debug::LogWarning(std::string("no user data folder (") + SDL_GetError() + "); saving in " +
                      (ec ? std::string("saves") : here));
    return ec ? "saves" : here;
}

SaveFileStore& StartSaveStore(Engine& engine, const std::string& saveDir) {
    const std::string folder = ChooseSaveFolder(saveDir);
    auto store = std::make_unique<SaveFileStore>(folder);
    store->LockFolder();  // before any file of the folder is read or written
    Application::persistentDataPath = folder;
    return engine.AddService(std::move(store));
}

}  // namespace platform
