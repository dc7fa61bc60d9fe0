/*
 * Passes show and hide requests on as SetActive calls on the given object.
 */
#include "presentation/ActivateGameObject.h"

namespace soul {

void ActivateGameObject::Activate(platform::GameObject& obj) {
    obj.SetActive(true);
}

void ActivateGameObject::DeActivate(platform::GameObject& obj) {
    obj.SetActive(false);
}

}  // namespace soul
