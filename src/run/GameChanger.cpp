#include "run/GameChanger.h"

#include "presentation/CamController.h"
#include "presentation/CamShake.h"
#include "presentation/MusicManager.h"
#include "run/EnemyManager.h"
#include "run/EventController.h"
#include "run/WaveTally.h"
#include "ship/ShipMain.h"

namespace soul {
namespace {

using platform::vec2;
using platform::vec3;

// Steps at most maxDelta along the straight line and lands exactly on the target when it is within
// reach: from (0, 0) to (3, 4) with maxDelta 1 the result is (0.6, 0.8). The zero test matters for
// a negative maxDelta, where the first test fails and d / dist would divide by zero.
vec2 MoveTowards(vec2 current, vec2 target, float maxDelta) {
    const vec2 d = target - current;
    const float dist = glm::length(d);
    if (dist <= maxDelta || dist == 0.0f) return target;
    return current + d / dist * maxDelta;
}

void Slide(const platform::Ref<platform::Transform>& wall, vec2 target, float maxDelta) {
    if (!wall) return;
    // Writes z as 0, so a wall does not keep any other depth.
    wall->SetPosition(vec3(MoveTowards(vec2(wall->position()), target, maxDelta), 0.0f));
}

vec2 Where(const platform::Ref<platform::Transform>& wall, vec2 fallback) {
    return wall ? vec2(wall->position()) : fallback;
}

}  // namespace

void GameChanger::Awake() {
    instance = this;
    // Also aims the walls at the 21 by 12 arena, the right one at x 10.5. The Where calls below
    // must come after it, as they replace that target for each wall that exists.
    SetBattleBounds(kStartWidth, kStartHeight);
    FindCamera();
    // The walls stay where the scene put them until the first wave asks for a size.
    rightWallTarg = Where(rightWall, rightWallTarg);
    leftWallTarg = Where(leftWall, leftWallTarg);
    topWallTarg = Where(topWall, topWallTarg);
    botWallTarg = Where(botWall, botWallTarg);
}

void GameChanger::Start() {
    // The camera rig may wake after us when the scene built it later.
    if (!camCont || !camShaker) FindCamera();
}

void GameChanger::FindCamera() {
    // Looks only for what is still null, so references already set are kept and Start can call
    // this again.
    if (!camCont) camCont = platform::FindObjectOfType<CamController>();
    if (!camShaker) camShaker = platform::FindObjectOfType<CamShake>();
}

void GameChanger::OnDestroy() {
    if (instance.get() == this) instance.reset();
}

void GameChanger::SetBattleBounds(float w, float h) {
    width = w;
    height = h;
    topWallTarg = vec2(0.0f, h / 2);
    botWallTarg = vec2(0.0f, -h / 2);
    rightWallTarg = vec2(w / 2, 0.0f);
    leftWallTarg = vec2(-w / 2, 0.0f);
    topLeft = vec2(-w / 2, h / 2);
    topRight = vec2(w / 2, h / 2);
    botLeft = vec2(-w / 2, -h / 2);
    botRight = vec2(w / 2, -h / 2);
    if (battleGround) battleGround->SetSize(vec2(w, h));
}

void GameChanger::SetCamSize(float size, float speed) {
    if (!camCont) return;
    camCont->targetCamSize = size;
    camCont->zoomSpeed = speed;
}

void GameChanger::NextWave() {
    if (EnemyManager::instance) WaveTally::WaveEnded(EnemyManager::instance->enemyCounter);
    if (EnemyManager::instance) EnemyManager::instance->KillAll();
    if (EventController::instance) EventController::instance->SkipToNextWave();
}

void GameChanger::ActivateSpikes() {
    for (const auto& spike : Spikes) {
        if (spike) spike->SetActive(true);
    }
}

void GameChanger::Update() {
    SlideWalls();
    if (!overrideMusicSwitcher) SwitchMusic();
}

void GameChanger::SlideWalls() {
    const float step = wallMoveSpeed * platform::Time::deltaTime;
    Slide(topWall, topWallTarg, step);
    Slide(botWall, botWallTarg, step);
    Slide(rightWall, rightWallTarg, step);
    Slide(leftWall, leftWallTarg, step);
}

void GameChanger::SwitchMusic() {
    MusicManager* music = MusicManager::instance.get();
    const float danger = EnemyManager::instance ? EnemyManager::instance->dangerCounter : 0.0f;
    const bool shipInDanger = ShipMain::instance && ShipMain::instance->inDanger;
    if (danger > kIntenseDanger || shipInDanger) {
        if (music) {
            music->metalTrackFade = 1.0f;
            music->SetTrackVolumes(mI[0], mI[1], mI[2], mI[3]);
        }
        // Held at zero while danger lasts, so the quiet delay is measured from its last frame.
        resetMusicCounter = 0.0f;
        return;
    }
    // Counted in real time, so slow motion and freeze frames do not stretch the intense mix.
    resetMusicCounter += platform::Time::unscaledDeltaTime;
    // The counter starts at 3, so a scene that opens calm passes this as soon as any real time is
    // added.
    if (resetMusicCounter > kQuietAfter && music) {
        music->metalTrackFade = 0.2f;
        music->SetTrackVolumes(mQ[0], mQ[1], mQ[2], mQ[3]);
    }
}

}  // namespace soul
