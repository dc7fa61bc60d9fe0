/*
 * Asks the application to quit on the frame Escape is pressed; AddTo puts the watcher on its own
 * object.
 */
#include "content/scenes/EscapeQuits.h"

#include "platform/core/Core.h"
#include "platform/input/Input.h"

namespace soul {

void EscapeQuits::Update() {
    if (platform::Input::GetKeyDown(platform::Key::Escape)) platform::Application::Quit();
}

void EscapeQuits::AddTo(platform::Scene& scene) {
    scene.CreateObject("EscapeQuits").AddComponent<EscapeQuits>();
}

}  // namespace soul
