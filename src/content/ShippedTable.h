#pragma once

#include <map>
#include <string>

#include "platform/core/Application.h"

namespace soul {

/// The designer table `T::Load` reads from `file` in assets/data, read once per assets
/// folder (tests point the game at copies of the tables).
template <class T>
const T& ShippedTable(const std::string& file) {
    static std::map<std::string, T> loaded;
    const std::string& assets = platform::Application::assetsPath;
    const std::string folder = assets.empty() ? std::string(SOUL_SOURCE_ASSETS) : assets;
    auto it = loaded.find(folder);
    if (it == loaded.end()) it = loaded.emplace(folder, T::Load(folder + "/data/" + file)).first;
    return it->second;
}

}  // namespace soul
