#pragma once

#include <string>

namespace platform {

class Engine;
class SaveFileStore;

/// The save folder: `saveDir` when given, else the user's data folder for the game.
std::string ChooseSaveFolder(const std::string& saveDir);

/// Adds the save store to the engine, keeping files in ChooseSaveFolder(saveDir), and sets
/// Application::persistentDataPath to that folder. Throws SaveFolderInUse, touching nothing,
/// when another copy of the game uses that folder.
SaveFileStore& StartSaveStore(Engine& engine, const std::string& saveDir);

}  // namespace platform
