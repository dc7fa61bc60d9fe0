#include "content/menu/ReturnVisit.h"

#include "menus/OpeningScene.h"
#include "platform/anim/Animator.h"

namespace soul {

// On the first frame's update, after the cabinet controller's start has put the left machine
// in front, as it does on every visit.
void ReturnVisit::Update() {
    if (zoomAnim) zoomAnim->SetBool("skip", true);
    if (rightMachine) {
        OpeningScene::state = "right";
        if (slideAnim) slideAnim->SetTrigger("ForceRight");
    }
    SetEnabled(false);
}

}  // namespace soul
