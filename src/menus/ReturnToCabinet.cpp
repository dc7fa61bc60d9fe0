#include "menus/ReturnToCabinet.h"

#include "menus/OpeningScene.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"

namespace soul {

void ReturnToCabinet::Update() {
    if (!platform::Input::GetKeyDown(platform::Key::Escape)) return;
    const OpeningScene* menu = cabinetScene ? cabinetScene->GetComponent<OpeningScene>() : nullptr;
    if (menu && menu->startingGame()) return;
    for (const platform::Ref<platform::GameObject>& dialog : dialogs) {
        if (dialog && dialog->activeInHierarchy()) {
            dialog->SetActive(false);
            return;
        }
    }
    Return();
}

void ReturnToCabinet::Return() {
    if (cabinetScene) cabinetScene->SetActive(true);
    if (sceneAnim) sceneAnim->SetTrigger("zoomOut");
    if (classicMode) classicMode->SetActive(false);
    // The static state still names the machine that was entered, so the slider is sent back to the
    // right one.
    if (OpeningScene::state != "left" && slideAnim) slideAnim->SetTrigger("ForceRight");
}

}  // namespace soul
