#include "content/menu/SlideArrows.h"

#include "menus/OpeningScene.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"

namespace soul {

namespace {

constexpr float kDimAlpha = 0.2f;

}  // namespace

std::vector<SlideArrows::Part> SlideArrows::PartsOf(const platform::Ref<platform::Button>& arrow) {
    std::vector<Part> parts;
    if (!arrow) return parts;
    for (platform::Graphic* g : arrow->gameObject().GetComponentsInChildren<platform::Graphic>())
        parts.push_back({g, g->color});
    return parts;
}

void SlideArrows::Light(const platform::Ref<platform::Button>& arrow, std::vector<Part>& parts,
                        bool on) {
    if (!arrow) return;
    arrow->interactable = on;
    for (Part& p : parts) {
        if (p.graphic) p.graphic->color.a = on ? p.color.a : p.color.a * kDimAlpha;
    }
}

void SlideArrows::Start() {
    leftParts_ = PartsOf(left);
    rightParts_ = PartsOf(right);
}

void SlideArrows::Update() {
    const bool onLeft = OpeningScene::state == "left";
    Light(left, leftParts_, !onLeft);
    Light(right, rightParts_, onLeft);
}

}  // namespace soul
