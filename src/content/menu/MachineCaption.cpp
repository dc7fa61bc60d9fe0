/*
 * On its updates, writes STORY while the opening's state is "left", otherwise PURGATORY.
 */
#include "content/menu/MachineCaption.h"

#include "menus/OpeningScene.h"
#include "platform/ui/Text.h"

namespace soul {

void MachineCaption::Update() {
    if (caption) caption->text = OpeningScene::state == "left" ? "STORY" : "PURGATORY";
}

}  // namespace soul
