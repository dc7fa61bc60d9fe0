/*
 * Requests the sign-in once, when the component starts.
 */
#include "menus/ServicesSignIn.h"

#include "platform/services/GameServices.h"

namespace soul {

void ServicesSignIn::Start() {
    platform::GameServices::Get().SignIn();
}

}  // namespace soul
