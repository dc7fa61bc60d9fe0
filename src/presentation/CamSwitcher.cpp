/*
 * Swaps play for the shop in one call, skipping whatever is not linked; nothing here switches
 * back.
 */
#include "presentation/CamSwitcher.h"

namespace soul {

void CamSwitcher::Awake() {
    instance = this;
}

void CamSwitcher::OnDestroy() {
    if (instance.get() == this) instance.reset();
}

void CamSwitcher::SwitchCams() {
    if (shop) shop->SetActive(true);
    if (bfConsole) bfConsole->SetActive(false);
    if (mainCam) mainCam->SetEnabled(false);
    if (shopCam) shopCam->SetEnabled(true);
}

}  // namespace soul
