#include "content/waves/WaveTemplates.h"

#include "content/bosses/EngineTemplate.h"
#include "content/bosses/SnakeTemplate.h"
#include "content/enemies/ArmouredTemplates.h"
#include "platform/core/Errors.h"

namespace soul {

namespace {

/// The bosses the content builds itself, there from the start.
std::unordered_map<std::string, platform::Prefab> BuiltIn() {
    return {{"snake", SnakeBoss()},
            {"engine", EngineBoss()},
            {"impaler", ImpalerTemplate()},
            {"launcher", LauncherTemplate()}};
}

}  // namespace

std::unordered_map<std::string, platform::Prefab>& WaveTemplates::table() {
    // Built on first use, so a registration made during static initialisation still finds a ready
    // map.
    static std::unordered_map<std::string, platform::Prefab> templates = BuiltIn();
    return templates;
}

void WaveTemplates::Register(const std::string& name, platform::Prefab prefab) {
    table()[name] = std::move(prefab);
}

bool WaveTemplates::Has(const std::string& name) {
    return table().contains(name);
}

const platform::Prefab& WaveTemplates::Get(const std::string& name) {
    auto it = table().find(name);
    if (it == table().end()) throw platform::ContentError("no wave template named '" + name + "'");
    return it->second;
}

// Assigning a fresh map destroys the old prefabs, so a reference obtained from Get must not be
// kept across this call.
void WaveTemplates::Clear() {
    table() = BuiltIn();
}

}  // namespace soul
