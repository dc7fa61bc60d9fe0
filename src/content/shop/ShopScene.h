#pragma once

namespace platform {
class Camera;
class GameObject;
class Scene;
}  // namespace platform

namespace soul {

class EnterShop;
class ShopManager;

struct ShopParts {
    /// The workshop's canvas and everything on it.
    platform::GameObject& root;
    platform::Camera& shopCam;
    ShopManager& manager;
    /// Its OpenShop is the way in (a button of the scene binds it).
    EnterShop& enter;
};

/// The scene of the workshop on its own, open at once.
constexpr const char* kShopScene = "Shop";

/// Adds the workshop to a game scene, hidden until `enter` opens it: the way in shows it,
/// hides `bfConsole` and swaps `mainCam` for the shop's camera. Either may be null.
ShopParts AddShop(platform::Scene& scene, platform::Camera* mainCam,
                  platform::GameObject* bfConsole);
/// The scene kShopScene: the persistent state (made here when the game starts in this
/// scene), the sound player and the workshop, shown.
void BuildShopScene(platform::Scene& scene);

}  // namespace soul
