/*
 * Loads the active scene again by its own name.
 */
#include "menus/RetryScript.h"

#include "platform/core/Engine.h"

namespace soul {

void RetryScript::resetScene() {
    platform::SceneManager::LoadScene(platform::SceneManager::GetActiveScene().name());
}

}  // namespace soul
