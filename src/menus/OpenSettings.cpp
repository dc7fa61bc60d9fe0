/*
 * Shows the settings object; with none assigned, OpenMenu does nothing.
 */
#include "menus/OpenSettings.h"

#include "platform/core/GameObject.h"

namespace soul {

void OpenSettings::OpenMenu() {
    if (settings) settings->SetActive(true);
}

}  // namespace soul
