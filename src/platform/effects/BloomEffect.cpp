#include "platform/effects/BloomEffect.h"

namespace platform {

void BloomEffect::OnRenderImage(std::vector<ScreenPass>& passes) {
    ScreenPass p;
    p.kind = ScreenPassKind::Bloom;
    p.bloom = settings;
    passes.push_back(p);
}

}  // namespace platform
