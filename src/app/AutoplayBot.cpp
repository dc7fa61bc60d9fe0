#include "app/AutoplayBot.h"

#include <string_view>

#include "economy/BaseCollectable.h"
#include "enemies/BaseEnemy.h"
#include "platform/core/Core.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "ship/ShipMain.h"

namespace soul {
namespace {

using namespace platform;

/// The buttons a player presses to keep playing: the tutorial's, the death card's retry, and
/// the pause menu's resume should a tap ever open it.
constexpr std::string_view kButtons[] = {"GOT IT", "RETRY", "RESUME"};
/// Taps in play keep this fraction of the screen clear at each edge, where the HUD's buttons
/// sit (pause, weapon slots): a tap there would press them.
constexpr float kEdgeMargin = 0.18f;
/// The finger the bot taps with (the mouse is finger 0).
constexpr int kFinger = 1;

}  // namespace

void AutoplayBot::OnPhase(FramePhase phase) {
    // After the frame's game code, so the taps land at the start of the next frame.
    if (phase != FramePhase::FrameEnd) return;
    if (fingerDown_) {
        Input::PushTouchUp(kFinger, fingerAt_);
        fingerDown_ = false;
        return;
    }
    sinceTap_ += Time::unscaledDeltaTime;
    if (sinceTap_ < kTapInterval) return;
    if (PressButtons()) return;
    PlayField();
}

bool AutoplayBot::PressButtons() {
    for (Button* b : FindObjectsOfType<Button>()) {
        bool wanted = false;
        for (std::string_view name : kButtons) wanted |= b->gameObject().name == name;
        const auto* rect = b->gameObject().GetComponent<RectTransform>();
        if (!wanted || !rect || !b->IsInteractable()) continue;
        Tap(rect->GetScreenRect().center());
        return true;
    }
    return false;
}

void AutoplayBot::PlayField() {
    const ShipMain* ship = ShipMain::instance.get();
    const Camera* cam = Camera::main();
    if (!ship || ShipMain::dead || !cam) return;
    const vec2 at(ship->transform().position());
    const BaseEnemy* nearest = nullptr;
    float nearestD2 = 0.0f;
    for (const BaseEnemy* e : FindObjectsOfType<BaseEnemy>()) {
        if (!e->alive) continue;
        const vec2 d = vec2(e->transform().position()) - at;
        const float d2 = glm::dot(d, d);
        if (!nearest || d2 < nearestD2) {
            nearest = e;
            nearestD2 = d2;
        }
    }
    vec2 target = at;
    if (nearest && nearestD2 < kDangerRange * kDangerRange) {
        // Away from the danger, as far again as it is close.
        const vec2 from = at - vec2(nearest->transform().position());
        const float len = glm::length(from);
        target = at + (len > 1e-4f ? from / len : vec2(0.0f, 1.0f)) * kDangerRange;
    } else {
        const BaseCollectable* pickup = nullptr;
        float pickupD2 = kPickupRange * kPickupRange;
        for (const BaseCollectable* p : FindObjectsOfType<BaseCollectable>()) {
            const vec2 d = vec2(p->transform().position()) - at;
            if (glm::dot(d, d) < pickupD2) {
                pickup = p;
                pickupD2 = glm::dot(d, d);
            }
        }
        if (pickup) {
            target = vec2(pickup->transform().position());
        } else if (nearest) {
            // A tap turns the ship toward it and dashes; the gun fires along the facing by
            // itself. So turn only when the aim is off, and hold the distance meanwhile.
            const vec2 to = vec2(nearest->transform().position()) - at;
            const vec2 up = vec2(ship->transform().up());
            const float aim = glm::dot(glm::normalize(to), up);
            if (aim > kAimCosine) return;
            target = at + glm::normalize(to) * kAimReach;
        } else {
            return;  // nothing to do: no tap
        }
    }
    const vec2 size(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    const vec2 screen(cam->WorldToScreenPoint(vec3(target, 0.0f)));
    Tap(glm::clamp(screen, size * kEdgeMargin, size * (1.0f - kEdgeMargin)));
}

void AutoplayBot::Tap(vec2 screen) {
    Input::PushTouchDown(kFinger, screen);
    fingerDown_ = true;
    fingerAt_ = screen;
    sinceTap_ = 0.0f;
    ++taps_;
}

}  // namespace soul
