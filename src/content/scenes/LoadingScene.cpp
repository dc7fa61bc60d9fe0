/*
 * Builds the loading scene: a fixed camera, a canvas with a neon frame and its label, and an
 * object carrying LoadingScreen, which opens the game scene. When no StatsHolder exists yet, one
 * is created first, together with a small component that switches on the chapter's title card as
 * it starts.
 */
#include "content/scenes/LoadingScene.h"

#include "platform/core/Core.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteFactory.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "run/LoadingScreen.h"
#include "state/StatsHolder.h"

namespace soul {

using namespace platform;

namespace {

/// Stands in for the main menu when the game starts on the loading scene: every start of
/// play asks for the chapter's title card.
class MenuStandIn : public Component {
  public:
    void Start() override {
        // The title card flag lives on StatsHolder, so this does nothing if the instance is gone
        // by the time Start runs.
        if (StatsHolder* stats = StatsHolder::instance.get()) stats->chapterDisplay = true;
    }
};

}  // namespace

void BuildLoadingScene(Scene& scene) {
    // If the state already exists, neither object is added, so chapterDisplay keeps whatever value
    // it arrived with.
    if (!StatsHolder::instance) {
        scene.CreateObject("StatsHolder").AddComponent<StatsHolder>();
        scene.CreateObject("MenuStandIn").AddComponent<MenuStandIn>();
    }
    GameObject& camObj = scene.CreateObject("Main Camera");
    camObj.tag = "MainCamera";
    camObj.transform().SetPosition(vec3(0, 0, -10));
    camObj.AddComponent<Camera>().backgroundColor = vec4(0.015f, 0.01f, 0.04f, 1.0f);

    GameObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    GameObject& frame = scene.CreateObject("Frame", &canvas.transform());
    auto& rt = frame.AddComponent<RectTransform>();
    // The frame and its sprite share the proportion 3.8 to 1 (760 by 200 and 7.6 by 2.0), so
    // filling the frame does not stretch the outline unevenly. Change both together.
    rt.sizeDelta = vec2(760, 200);
    auto& ring = frame.AddComponent<Image>();
    ring.sprite = &SpriteFactory::RoundedRect(vec2(7.6f, 2.0f), 0.3f);
    ring.color = vec4(0.3f, 0.95f, 1.0f, 0.25f);
    GameObject& label = scene.CreateObject("Label", &frame.transform());
    label.AddComponent<RectTransform>().StretchToParent();
    auto& text = label.AddComponent<Text>();
    text.text = "LOADING";
    text.fontSize = 96;
    text.fontStyle = FontStyle::Bold;
    text.color = vec4(1.0f, 0.3f, 0.75f, 1.0f);

    scene.CreateObject("LoadingScreen").AddComponent<LoadingScreen>();
}

}  // namespace soul
