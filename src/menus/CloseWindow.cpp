/*
 * Hides the assigned window; with none assigned, Close does nothing.
 */
#include "menus/CloseWindow.h"

#include "platform/core/GameObject.h"

namespace soul {

void CloseWindow::Close() {
    if (window) window->SetActive(false);
}

}  // namespace soul
