#pragma once

#include <map>
#include <string>
#include <vector>

#include "menus/PauseButton.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/LayerMask.h"
#include "platform/render/Camera.h"
#include "presentation/CamController.h"
#include "ship/InActiveWeapon.h"
#include "ship/InputManager.h"
#include "ship/ShipTestScene.h"

namespace soul::test {

/// A weapon that writes down every event the controls hand it, in order.
class RecordingGun : public TestGun {
  public:
    std::vector<std::string> log;
    void GoodClick(platform::vec3 cursor) override {
        log.push_back("tap");
        TestGun::GoodClick(cursor);
    }
    void OnHold(platform::vec3) override { log.push_back("hold"); }
    void OnClickUp(platform::vec3) override { log.push_back("up"); }
};

/// Counts the "clicked" messages a HUD button gets.
class ClickCounter : public platform::Component {
  public:
    int clicks = 0;
    void clicked() { ++clicks; }
    void Messages(platform::MessageTable& t) override { t.on("clicked", &ClickCounter::clicked); }
};

/// A weapon button template as the HUD's content makes them: a ring and a collider on "hud".
inline const platform::Prefab& TestButton(const std::string& weapon) {
    static std::map<std::string, platform::Prefab> made;
    auto [it, fresh] = made.try_emplace(weapon);
    if (fresh) {
        it->second = {"button " + weapon, [weapon](platform::GameObject& root) {
                          root.SetLayer(platform::LayerMask::NameToLayer("hud"));
                          auto& b = root.AddComponent<InActiveWeapon>();
                          b.myName = weapon;
                          auto& c = root.AddComponent<platform::CircleCollider2D>();
                          c.SetRadius(0.5f);
                          c.SetIsTrigger(true);
                          b.myCollider = c;
                          b.myGraphic = b.CircleGraphic =
                              root.AddComponent<platform::SpriteRenderer>();
                      }};
    }
    return it->second;
}

/// The ship scene with what the controls need: a main camera (10 units tall over the
/// 1280x720 screen), a camera controller, the input controller, four HUD slots, and the
/// pause button with its menu.
struct InputScene : ShipScene {
    platform::Camera* cam = nullptr;
    CamController* camCont = nullptr;
    InputManager* input = nullptr;
    PauseButton* pause = nullptr;
    platform::GameObject* menu = nullptr;

    explicit InputScene(Setup setup = {})
        : ShipScene(WithRecorder(setup), [](StatsHolder& sh) {
              for (auto& w : sh.weaponRefs) w.type = "RecordingGun";
          }) {
        using namespace platform;
        GameObject& rig = fx.Create("Rig");
        rig.transform().SetPosition(vec3(0, 0, -10));
        camCont = &rig.AddComponent<CamController>();
        GameObject& camObj = fx.Create("Main Camera");
        camObj.tag = "MainCamera";
        camObj.transform().SetParent(&rig.transform());
        cam = &camObj.AddComponent<Camera>();
        cam->orthographicSize = 5.0f;
        camCont->mainCam = cam;
        camCont->currentCamSize = camCont->targetCamSize = camCont->defaultCamSize = 5.0f;
        arena->camCont = camCont;
        for (int i = 0; i < 4; ++i) {
            GameObject& slot = fx.Create("slot");
            slot.transform().SetParent(&hud->transform());
            slot.transform().SetLocalPosition(vec3(-6.0f + 1.5f * i, -3.5f, 0));
            hud->weaponSlots.emplace_back(slot.transform());
        }
        hud->returnSlot = hud->weaponSlots[0];
        menu = &fx.Create("PauseMenu");
        menu->SetActive(false);
        pause = &fx.Create("PauseButton").AddComponent<PauseButton>();
        pause->pauseMenu = menu;
        input = &fx.Create("Input").AddComponent<InputManager>();
        fx.Frames(1);
    }

    /// The screen point over world point `p`.
    platform::vec2 Screen(platform::vec2 p) const {
        return platform::vec2(cam->WorldToScreenPoint(platform::vec3(p, 0.0f)));
    }
    RecordingGun& Rec(const std::string& name) const {
        return *static_cast<RecordingGun*>(ship->FindWeapon(name));
    }
    /// Buttons for every equipped weapon, as the HUD's first frame makes them.
    void AddButtons(const std::vector<std::pair<std::string, int>>& equipped) {
        for (auto [name, slot] : equipped) hud->AddWeapon(TestButton(name), slot);
        fx.Frames(1);
    }

  private:
    static Setup WithRecorder(Setup s) {
        WeaponClasses::Register("RecordingGun", &WeaponClasses::Make<RecordingGun>);
        return s;
    }
};

}  // namespace soul::test
