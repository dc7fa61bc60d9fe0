#include "content/scenes/GameSceneSkeleton.h"

#include "content/sound/MusicMixes.h"
#include "content/sound/SceneAudio.h"

#include <cmath>

#include "content/CameraEffects.h"
#include "content/art/NeonArt.h"
#include "content/art/NeonCorner.h"
#include "content/art/NeonWallBar.h"
#include "content/hud/GameHud.h"
#include "content/ship/ShipTemplate.h"
#include "content/ship/WeaponAttachments.h"
#include "platform/core/Core.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/LayerMask.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "presentation/CamController.h"
#include "presentation/CamShake.h"
#include "presentation/Paralax.h"
#include "run/GameChanger.h"
#include "run/TimeManager.h"
#include "state/StatsHolder.h"

namespace soul {
namespace {

using namespace platform;

// Used at each of the three nested levels of the camera rig, so the camera itself ends up at z =
// -30. The view is orthographic, so this distance does not change the size of things.
constexpr float kDepth = -10.0f;
/// Long enough to close the largest arena with room to spare past its corners.
constexpr float kWallLength = 200.0f;
constexpr float kWallThickness = 4.0f;
/// Half the area a background layer covers: the largest arena plus the widest view.
constexpr vec2 kLayerHalfExtent{64.0f, 48.0f};
constexpr vec4 kBackground{0.015f, 0.01f, 0.04f, 1.0f};

// One row per wall. The outward vector has one nonzero component, which decides both the direction
// the wall runs in and the side its collider lies on.
struct WallSpec {
    const char* name;
    NeonWallBar::Side side;
    vec2 position;  // the inner line, at the starting size
    vec2 outward;   // toward the wall's solid side
};

Transform& MakeWall(Scene& scene, const WallSpec& spec, const ArenaValues& values) {
    GameObject& wall = scene.CreateObject(spec.name);
    wall.tag = "WALL";
    wall.SetLayer(LayerMask::NameToLayer("walls"));
    wall.transform().SetPosition(vec3(spec.position, 0.0f));
    auto& box = wall.AddComponent<BoxCollider2D>();
    // A wall that faces up or down runs along x, so its long side is horizontal.
    const bool across = spec.outward.y != 0.0f;
    box.SetSize(across ? vec2(kWallLength, kWallThickness) : vec2(kWallThickness, kWallLength));
    // Shifts the box by half its thickness so its inner face lies on the object's position. For
    // the top wall the offset is (0, 2), and the box covers 0 to 4 above the line.
    box.SetOffset(spec.outward * (kWallThickness / 2));

    GameObject& bar = scene.CreateObject("Neon", &wall.transform());
    auto& glow = bar.AddComponent<SpriteRenderer>();
    glow.sprite = &art::WallGlow(spec.outward);
    glow.color = values.wallColor;
    glow.additive = true;
    auto& core = bar.AddComponent<SpriteRenderer>();
    core.sprite = &art::WallCore(spec.outward);
    // Mixes 70% white into the wall colour for a bright core: a channel of 0.2 becomes 0.2 * 0.3 +
    // 0.7 = 0.76.
    core.color = glm::mix(values.wallColor, vec4(1.0f), 0.7f);
    core.additive = true;
    core.sortingOrder = 1;
    bar.AddComponent<NeonWallBar>().side = spec.side;
    return wall.transform();
}

void MakeLayer(Scene& scene, const ArenaValues::Layer& layer, int order) {
    GameObject& root = scene.CreateObject("Paralax " + layer.kind);
    root.AddComponent<Paralax>().distance = layer.distance;
    // One sprite serves all tiles of the layer. A kind other than "grid" would draw stars, but the
    // loader accepts just the two names.
    const Sprite& tile = layer.kind == "grid"
                             ? art::GridTile(layer.tile, layer.spacing)
                             : art::StarTile(layer.tile, static_cast<uint32_t>(layer.seed));
    // Rounded up so the tiles never cover less than the full area. A tile of 16 gives 8 by 6
    // tiles, and a tile of 20 gives 7 across, 140 units for the 128 needed.
    const int nx = static_cast<int>(std::ceil(2 * kLayerHalfExtent.x / layer.tile));
    const int ny = static_cast<int>(std::ceil(2 * kLayerHalfExtent.y / layer.tile));
    for (int iy = 0; iy < ny; ++iy) {
        for (int ix = 0; ix < nx; ++ix) {
            GameObject& t = scene.CreateObject("tile", &root.transform());
            // Centres the block of tiles on the root. With 8 tiles of 16 across, the centres run
            // from -56 to 56 and the outer edges reach -64 and 64.
            t.transform().SetLocalPosition(
                vec3((ix - (nx - 1) / 2.0f) * layer.tile, (iy - (ny - 1) / 2.0f) * layer.tile, 0));
            auto& sr = t.AddComponent<SpriteRenderer>();
            sr.sprite = &tile;
            sr.color = layer.color;
            sr.additive = true;
            sr.sortingLayerName = "Background";
            sr.sortingOrder = order;
        }
    }
}

}  // namespace

GameSceneParts BuildGameSceneSkeleton(Scene& scene, int chapter, const std::string& mixScene) {
    const ArenaValues& values = ArenaValues::Shipped();

    // Started straight in a game scene: no main menu made the persistent state.
    if (!StatsHolder::instance) {
        auto& stats = scene.CreateObject("StatsHolder").AddComponent<StatsHolder>();
        // Straight into purgatory plays it as its cabinet does: from the purgatory file.
        stats.Arcade = mixScene == "ArcadeMode";
    }
    scene.CreateObject("TimeManager").AddComponent<TimeManager>();

    // The rig follows, the shake object jitters inside it, the camera rides the shake.
    GameObject& rig = scene.CreateObject("CameraRig");
    rig.transform().SetPosition(vec3(0, 0, kDepth));
    auto& camCont = rig.AddComponent<CamController>();
    camCont.flwSpeed = values.flwSpeed;
    camCont.zoomSpeed = values.zoomSpeed;
    camCont.currentCamSize = camCont.targetCamSize = camCont.defaultCamSize = values.camSize;
    GameObject& shake = scene.CreateObject("CamShake", &rig.transform());
    shake.transform().SetLocalPosition(vec3(0, 0, kDepth));
    auto& camShaker = shake.AddComponent<CamShake>();
    GameObject& camObj = scene.CreateObject("Main Camera", &shake.transform());
    camObj.tag = "MainCamera";
    camObj.transform().SetLocalPosition(vec3(0, 0, kDepth));
    auto& camera = camObj.AddComponent<Camera>();
    camera.orthographicSize = values.camSize;
    camera.backgroundColor = kBackground;
    camCont.mainCam = &camera;
    AddCameraEffects(scene, camera);

    for (size_t i = 0; i < values.parallax.size(); ++i) {
        MakeLayer(scene, values.parallax[i], -100 + static_cast<int>(i) * 10);
    }

    const float w = GameChanger::kStartWidth / 2, h = GameChanger::kStartHeight / 2;
    const WallSpec walls[] = {
        {"TopWall", NeonWallBar::Side::Top, {0, h}, {0, 1}},
        {"BotWall", NeonWallBar::Side::Bot, {0, -h}, {0, -1}},
        {"RightWall", NeonWallBar::Side::Right, {w, 0}, {1, 0}},
        {"LeftWall", NeonWallBar::Side::Left, {-w, 0}, {-1, 0}},
    };
    Transform* made[4];
    for (int i = 0; i < 4; ++i) made[i] = &MakeWall(scene, walls[i], values);
    for (vec2 corner : {vec2(1, 1), vec2(-1, 1), vec2(1, -1), vec2(-1, -1)}) {
        GameObject& c = scene.CreateObject("Corner");
        c.transform().SetPosition(vec3(corner * vec2(w, h), 0.0f));
        c.AddComponent<NeonCorner>().corner = corner;
        auto& sr = c.AddComponent<SpriteRenderer>();
        sr.sprite = &art::CornerGlow(corner);
        sr.color = values.wallColor;
        sr.additive = true;
        auto& core = c.AddComponent<SpriteRenderer>();
        core.sprite = &art::CornerCore(corner);
        core.color = glm::mix(values.wallColor, vec4(1.0f), 0.7f);
        core.additive = true;
        core.sortingOrder = 1;
    }

    GameObject& ground = scene.CreateObject("BattleGround");
    ground.tag = "BATTLEGROUND";
    auto& groundBox = ground.AddComponent<BoxCollider2D>();
    groundBox.SetIsTrigger(true);
    groundBox.SetSize(vec2(GameChanger::kStartWidth, GameChanger::kStartHeight));

    GameObject& arenaObj = scene.CreateObject("GameChanger");
    auto& arena = arenaObj.AddComponent<GameChanger>();
    arena.thisChapter = chapter;
    arena.wallMoveSpeed = values.wallMoveSpeed;
    AddSceneAudio(scene, mixScene);
    const MusicMix& mix = MusicMixes::shared().Get(mixScene);
    arena.mQ = mix.mQ;
    arena.mI = mix.mI;
    arena.topWall = made[0];
    arena.botWall = made[1];
    arena.rightWall = made[2];
    arena.leftWall = made[3];
    arena.battleGround = &groundBox;

    AddWeaponAddOns(scene);
    GameObject& ship = AddShip(scene);
    BuildGameHud(scene, camera);
    return {arena, camCont, camShaker, camera, ship};
}

}  // namespace soul
