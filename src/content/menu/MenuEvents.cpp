/*
 * Relays named messages to the opening scene: Messages binds each name to a handler that calls its
 * namesake on `opening`, or does nothing while that is unset.
 */
#include "content/menu/MenuEvents.h"

#include "menus/OpeningScene.h"

namespace soul {

void MenuEvents::EndCinematic() {
    if (opening) opening->EndCinematic();
}

void MenuEvents::ActivateUI() {
    if (opening) opening->ActivateUI();
}

void MenuEvents::DeActivateUI() {
    if (opening) opening->DeActivateUI();
}

void MenuEvents::EnterMachine() {
    if (opening) opening->EnterMachine();
}

void MenuEvents::StartLoad() {
    if (opening) opening->StartLoad();
}

void MenuEvents::Messages(platform::MessageTable& t) {
    // Handlers are found by these strings, so renaming a method must not change its string.
    t.on("EndCinematic", &MenuEvents::EndCinematic);
    t.on("ActivateUI", &MenuEvents::ActivateUI);
    t.on("DeActivateUI", &MenuEvents::DeActivateUI);
    t.on("EnterMachine", &MenuEvents::EnterMachine);
    t.on("StartLoad", &MenuEvents::StartLoad);
}

}  // namespace soul
