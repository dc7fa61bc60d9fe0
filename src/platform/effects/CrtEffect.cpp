#include "platform/effects/CrtEffect.h"

namespace platform {

void CrtEffect::OnRenderImage(std::vector<ScreenPass>& passes) {
    ScreenPass p;
    p.kind = ScreenPassKind::Crt;
    p.crt = settings;
    passes.push_back(p);
}

}  // namespace platform
