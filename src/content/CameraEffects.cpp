#include "content/CameraEffects.h"

#include "content/UiLayout.h"
#include "platform/effects/BloomEffect.h"
#include "platform/effects/CrtEffect.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "presentation/GlitchManager.h"
#include "presentation/MobileGlitchCameraShader.h"
#include "presentation/PostProcessingManager.h"

namespace soul {
namespace {

using namespace platform;

GameObject& ErrorScreen(Scene& scene) {
    GameObject& root = scene.CreateObject("ErrorScreen");
    root.AddComponent<Canvas>().sortingOrder = 500;
    root.AddComponent<RectTransform>().StretchToParent();
    root.AddComponent<Image>().color = vec4(0.0f, 0.0f, 0.0f, 1.0f);
    const vec4 grey(0.8f, 0.8f, 0.8f, 1.0f);
    GameObject& title = CreateGameObject("Title", &root.transform());
    PlaceRect(title, vec2(0.0f, 120.0f), vec2(1600.0f, 100.0f));
    AddText(title, "FATAL EXCEPTION 0x000000EF", 64, grey, true);
    GameObject& text = CreateGameObject("Text", &root.transform());
    PlaceRect(text, vec2(0.0f, -40.0f), vec2(1600.0f, 200.0f));
    AddText(text,
            "soul-arcade has stopped working.\nMemory at 0x0C0FFEE could not be read.\n"
            "Press any key to wait.",
            40, grey, false);
    root.SetActive(false);
    return root;
}

}  // namespace

void AddCameraEffects(Scene& scene, Camera& camera) {
    GameObject& cam = camera.gameObject();
    auto& bloom = cam.AddComponent<BloomEffect>();
    auto& fastBloom = cam.AddComponent<BloomEffect>();
    // Cheaper: blurred at an eighth of the size, and tighter, so it reads as a softer glow.
    fastBloom.settings.downsample = 8;
    fastBloom.settings.radius = 1.0f;
    fastBloom.settings.intensity = 0.5f;
    fastBloom.settings.threshold = 0.6f;
    auto& glitch = cam.AddComponent<MobileGlitchCameraShader>();
    glitch.SetEnabled(false);
    auto& crt = cam.AddComponent<CrtEffect>();

    auto& post = scene.CreateObject("PostProcessing").AddComponent<PostProcessingManager>();
    post.crt = crt;
    post.bloom = bloom;
    post.fastBloom = fastBloom;
    auto& glitches = scene.CreateObject("GlitchManager").AddComponent<GlitchManager>();
    glitches.glitch = glitch;
    glitches.errorScreen = ErrorScreen(scene);
}

}  // namespace soul
