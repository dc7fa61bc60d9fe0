/*
 * Builds the interlude shown in the purgatory mode: a dark veil with a message, a hard mode notice
 * with a button, and the prefab of a new sky. BuildPurgatoryEnd assembles the objects under one
 * inactive root and stores pointers to them in a PurgatoryEndMessage, which decides when each is
 * shown. The Animator on that root runs FadeController, whose trigger dissolves veil and message
 * at the same pace.
 */
#include "content/chapter/PurgatoryEndScreen.h"

#include <cmath>
#include <vector>

#include "content/UiLayout.h"
#include "content/chapter/ScreenFade.h"
#include "economy/PurgatoryEndMessage.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/core/Core.h"
#include "platform/render/SpriteFactory.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace soul {
namespace {

using namespace platform;

constexpr vec4 kVeil{0.08f, 0.0f, 0.04f, 0.9f};
constexpr vec4 kEmber{1.0f, 0.3f, 0.4f, 1.0f};
constexpr vec4 kGold{1.0f, 0.84f, 0.35f, 1.0f};
constexpr vec4 kPlain{0.9f, 0.88f, 0.98f, 1.0f};
// Serves as both the clip's length and the time of its last key, so the fade reaches zero exactly
// as the clip ends.
constexpr float kFadeSeconds = 3.0f;

/// "fade" takes the veil and its message away together.
std::shared_ptr<const AnimatorController> FadeController() {
    static const std::shared_ptr<const AnimatorController> made = [] {
        // Loops without curves, so the veil and message keep their own look until the trigger
        // arrives.
        auto shown = std::make_shared<AnimationClip>("veil", 1.0f, true);
        auto gone = std::make_shared<AnimationClip>("veil fade", kFadeSeconds, false);
        // The empty path is the animated root itself, which carries the veil, and Message is its
        // child. The notice is not listed, so its alpha is untouched by the fade.
        for (const char* path : {"", "Message"}) {
            gone->FloatCurve(path, "alpha",
                             AnimationCurve({{0, 1, 0, 0}, {kFadeSeconds, 0, 0, 0}}));
        }
        AnimatorControllerBuilder b;
        b.Trigger("fade");
        b.State("Shown", shown);
        b.State("Fade", gone);
        b.Transition("Shown", "Fade").WhenTrigger("fade");
        return b.Build();
    }();
    return made;
}

/// A ring of spikes hung high over the rebuilt arena, behind the grid.
Prefab SpikedSky() {
    return Prefab{"SpikedSky", [](GameObject& root) {
                      std::vector<vec2> star;
                      constexpr int kSpikes = 28;
                      // Points alternate between the outer radius 40 and the inner 31, two for
                      // each spike, 56 in all. They lie about 6.43 degrees apart: point 0 is the
                      // tip at (0, 40), point 1 a notch, point 2 the next tip at 12.86 degrees.
                      // The loop stops one step short of the full turn, so the first point is not
                      // repeated.
                      for (int i = 0; i < 2 * kSpikes; ++i) {
                          const float a = static_cast<float>(i) * 3.14159265f / kSpikes;
                          const float r = i % 2 == 0 ? 40.0f : 31.0f;
                          star.push_back(vec2(std::sin(a), std::cos(a)) * r);
                      }
                      auto& spikes = root.AddComponent<SpriteRenderer>();
                      spikes.sprite = &SpriteFactory::Polygon(star, 4.0f);
                      spikes.color = vec4(0.55f, 0.05f, 0.2f, 0.25f);
                      spikes.additive = true;
                      spikes.sortingLayerName = "Background";
                      spikes.sortingOrder = -120;
                      auto& glow = root.AddComponent<SpriteRenderer>();
                      glow.sprite = &SpriteFactory::Glow(30.0f, 2.0f, 4.0f);
                      glow.color = vec4(1.0f, 0.2f, 0.45f, 0.5f);
                      glow.additive = true;
                      glow.sortingLayerName = "Background";
                      // One above the spikes in the same layer, so the glow is drawn over them.
                      glow.sortingOrder = -119;
                  }};
}

}  // namespace

// The root is switched off before anything is added and stays so on return; the scene owns the
// result.
PurgatoryEndMessage& BuildPurgatoryEnd(Scene& scene, Transform& canvas) {
    GameObject& root = scene.CreateObject("PurgatoryEnd", &canvas);
    root.SetActive(false);
    root.AddComponent<RectTransform>().StretchToParent(-4.0f);
    auto& veil = root.AddComponent<Image>();
    veil.color = kVeil;
    // Lets presses pass through the veil, although it covers the whole canvas.
    veil.raycastTarget = false;
    root.AddComponent<ScreenFade>().graphic = &veil;
    auto& end = root.AddComponent<PurgatoryEndMessage>();
    end.myImage = &veil;

    // The name has to match the path in FadeController, and the ScreenFade is what carries the
    // animated alpha to the text.
    GameObject& message = scene.CreateObject("Message", &root.transform());
    PlaceRect(message, vec2(0, 300), vec2(1700, 120));
    message.AddComponent<ScreenFade>().graphic =
        &AddText(message, "THE HEART IS STILL. PURGATORY IS NOT.", 72, kEmber, true);
    end.message = &message;

    // Off separately from the root, so the veil and its message can appear without the notice.
    GameObject& notice = scene.CreateObject("HardModeNotice", &root.transform());
    notice.SetActive(false);
    PlaceRect(notice, vec2(0, -40), vec2(1300, 460));
    auto& panel = notice.AddComponent<Image>();
    panel.sprite = &SpriteFactory::RoundedRect(vec2(13.0f, 4.6f), 0.3f);
    panel.color = vec4(0.06f, 0.02f, 0.12f, 0.97f);
    GameObject& headline = scene.CreateObject("Headline", &notice.transform());
    PlaceRect(headline, vec2(0, 140), vec2(1200, 110));
    AddText(headline, "HARD MODE UNLOCKED", 76, kGold, true);
    GameObject& line = scene.CreateObject("Line", &notice.transform());
    PlaceRect(line, vec2(0, 30), vec2(1200, 70));
    AddText(line, "Pick it the next time you start a story.", 42, kPlain, false);
    GameObject& button = scene.CreateObject("CONTINUE", &notice.transform());
    PlaceRect(button, vec2(0, -130), vec2(480, 110));
    auto& frame = button.AddComponent<Image>();
    // Sprite at a hundredth of the 480 by 110 rect, with gold dimmed to 35 percent, which matches
    // the buttons of the other chapter screens.
    frame.sprite = &SpriteFactory::RoundedRect(vec2(4.8f, 1.1f), 0.18f);
    frame.color = vec4(vec3(kGold) * 0.35f, 0.9f);
    Ref<PurgatoryEndMessage> self(end);
    // The handle is tested because the button's listener may be called after the message component
    // is gone.
    button.AddComponent<Button>().onClick.AddListener([self] {
        if (PurgatoryEndMessage* e = self.get()) e->Continue();
    });
    GameObject& caption = scene.CreateObject("Label", &button.transform());
    caption.AddComponent<RectTransform>().StretchToParent();
    AddText(caption, "CONTINUE", 48, kGold, true);
    end.hardModeMessage = &notice;
    end.button = &button;

    auto& anim = root.AddComponent<Animator>();
    // Unscaled, so the three second fade runs in real time even if the game is slowed or paused.
    anim.updateMode = AnimatorUpdateMode::UnscaledTime;
    anim.SetController(FadeController());
    end.myAnim = &anim;
    // Only the recipe is stored. No sky object is created here; that takes an instantiation of the
    // prefab later.
    end.newBG = SpikedSky();
    return end;
}

}  // namespace soul
