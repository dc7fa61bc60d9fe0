#include "content/chapter/FadeWithCurtain.h"

namespace soul {

void FadeWithCurtain::Awake() {
    if (graphic) alpha_ = graphic->color.a;
}

void FadeWithCurtain::LateUpdate() {
    if (graphic && curtain) graphic->color.a = alpha_ * curtain->color.a;
}

}  // namespace soul
