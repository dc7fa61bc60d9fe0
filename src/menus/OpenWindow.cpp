/*
 * Shows the assigned window; with none assigned, Open does nothing.
 */
#include "menus/OpenWindow.h"

#include "platform/core/GameObject.h"

namespace soul {

void OpenWindow::Open() {
    if (window) window->SetActive(true);
}

}  // namespace soul
