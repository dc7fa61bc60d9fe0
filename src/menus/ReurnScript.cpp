/*
 * Saves before any scene load, then goes to the main menu if it is registered, else to the
 * fallback; an empty fallback loads nothing.
 */
#include "menus/ReurnScript.h"

#include "state/StatsHolder.h"

namespace soul {

using namespace platform;

void ReurnScript::Return() {
    if (StatsHolder* sh = StatsHolder::instance.get()) sh->Save();
    Engine& engine = Engine::Get();
    if (engine.IsSceneRegistered(kMainMenu)) {
        SceneManager::LoadScene(kMainMenu);
    } else if (!fallbackScene.empty()) {
        SceneManager::LoadScene(fallbackScene);
    }
}

void ReurnScript::Messages(MessageTable& t) {
    t.on("Return", &ReurnScript::Return);
}

}  // namespace soul
