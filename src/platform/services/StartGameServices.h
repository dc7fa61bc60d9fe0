#pragma once

#include <string>
#include <vector>

namespace platform {

class Engine;
class LocalGameServices;

/// Adds the local game services to the engine, keeping the leaderboards in the save folder
/// (Application::persistentDataPath when the save store set it, else the user data folder).
LocalGameServices& StartGameServices(Engine& engine, std::vector<std::string> leaderboards);

}  // namespace platform
