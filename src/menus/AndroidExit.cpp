#include "menus/AndroidExit.h"

#include "platform/core/Core.h"
#include "platform/input/Input.h"
#include "state/SettingsManager.h"

namespace soul {

using platform::Input;
using platform::Key;

void AndroidExit::OnEnable() {
    enabledFrame_ = platform::Time::frameCount;
}

bool AndroidExit::Asking() const {
    return quitQuestion && quitQuestion->activeInHierarchy();
}

void AndroidExit::Quit() {
    platform::Application::Quit();
}

void AndroidExit::Stay() {
    if (quitQuestion) quitQuestion->SetActive(false);
}

void AndroidExit::Update() {
    // The press that brought the room back from a machine's screen is not a second press.
    if (platform::Time::frameCount == enabledFrame_) return;
    if (SettingsManager::TakesBackPress()) return;
    if (!Input::GetKeyDown(Key::Escape)) {
        // Alt+Enter is the fullscreen key, not an answer.
        const bool alt = Input::GetKey(Key::LeftAlt) || Input::GetKey(Key::RightAlt);
        if (Asking() && Input::GetKeyDown(Key::Return) && !alt) Quit();
        return;
    }
    if (Asking()) {
        Stay();
        return;
    }
    for (const platform::Ref<platform::GameObject>& dialog : dialogs) {
        if (dialog && dialog->activeInHierarchy()) {
            dialog->SetActive(false);
            return;
        }
    }
    if (!quitQuestion) {
        Quit();
        return;
    }
    // While the intro or a zoom runs the room has no buttons up, and nothing to ask.
    const platform::Transform* holder = quitQuestion->transform().parent();
    if (!holder || holder->gameObject().activeInHierarchy()) quitQuestion->SetActive(true);
}

}  // namespace soul
