#include "menus/AndroidExit.h"

#include "platform/core/Core.h"
#include "platform/input/Input.h"
#include "state/SettingsManager.h"

namespace soul {

void AndroidExit::OnEnable() {
    enabledFrame_ = platform::Time::frameCount;
}

void AndroidExit::Update() {
    // The press that brought the room back from a machine's screen is not a second press.
    if (platform::Time::frameCount == enabledFrame_) return;
    if (SettingsManager::TakesBackPress()) return;
    if (platform::Input::GetKeyDown(platform::Key::Escape)) platform::Application::Quit();
}

}  // namespace soul
