#include "content/enemies/OneShotEffect.h"

namespace soul {

void OneShotEffect::OnDisable() {
    if (!gameObject().isDestroying()) platform::Destroy(gameObject());
}

}  // namespace soul
