/*
 * Each slide also records the machine in front in OpeningScene::state, even without an animator,
 * since the zoom reads it.
 */
#include "menus/MachineSlider.h"

#include "menus/OpeningScene.h"
#include "platform/anim/Animator.h"

namespace soul {

void MachineSlider::slideLeft() {
    if (myAnim) myAnim->SetTrigger("left");
    OpeningScene::state = "left";
}

void MachineSlider::slideRight() {
    if (myAnim) myAnim->SetTrigger("right");
    OpeningScene::state = "right";
}

}  // namespace soul
