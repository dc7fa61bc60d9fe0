#include "content/projectiles/VolumesShow.h"

#include "content/projectiles/BlastTemplates.h"
#include "run/PoolManager.h"
#include "ship/BladeScript.h"
#include "ship/Bullet.h"
#include "ship/KamikazeShell.h"
#include "ship/ShipMain.h"
#include "state/DesignerTables.h"

namespace soul {

using namespace platform;

namespace {

/// A level of a shipped weapon, or plain stats when the table lacks it.
StatsHolder::weaponStats ShippedStats(const std::string& weapon, size_t level) {
    for (const auto& w : DesignerTables::Shipped().weapons) {
        if (w.name == weapon && level < w.stats.size()) return w.stats[level];
    }
    return {};
}

}  // namespace

void VolumesShow::Start() {
    Instantiate(ToxicCloudTemplate(), vec3(-7.0f, 3.2f, 0.0f));
    blade_ = &Instantiate(ClaymoreBladeTemplate(), vec3(0.0f, 3.0f, 0.0f))
                  .GetRequiredComponent<BladeScript>();
    blade_->myStats = ShippedStats("claymore", 4);
    blade_->SetStats();
    shell_ = &Instantiate(KamikazeShellTemplate(), vec3(7.0f, 3.5f, 0.0f))
                  .GetRequiredComponent<KamikazeShell>();
    shell_->damageBase = ShippedStats("kamikaze", 1).damage;
    StartRoutine(Show());
}

void VolumesShow::Update() {
    // Without a ship to follow, the blade swings on its own.
    if (blade_ && !ShipMain::instance) blade_->transform().RotateZ(200.0f * Time::deltaTime);
}

GameObject* VolumesShow::Take(const char* pool, vec2 at, float angle) {
    return PoolManager::instance->pools[pool].GetObject(vec3(at, 0.0f), QuatZ(angle));
}

Routine VolumesShow::Show() {
    const StatsHolder::weaponStats gun = ShippedStats("warp", 4);
    for (;;) {
        Take("grenade", {3.0f, -2.5f}, 180.0f);
        for (int i = 0; i < 5; ++i) {
            // Low across the arena, clear of the ship in its middle.
            PoolManager::instance->GetProjectile(vec3(9.5f, -4.0f, 0.0f), QuatZ(80.0f + 5.0f * i),
                                                 9.0f, 1.4f, 1.0f, 0.5f,
                                                 vec4(1.0f, 0.35f + 0.1f * i, 0.2f, 1.0f));
        }
        for (int volley = 0; volley < 4; ++volley) {
            for (const float y : {-0.6f, -1.2f}) {
                GameObject* shot = Take("bullets", {-9.8f + 1.2f * volley, y}, -90.0f);
                if (shot) shot->GetRequiredComponent<Bullet>().SetStats(gun);
            }
            for (int puff = 0; puff < 2; ++puff) {
                Take("flame", {-4.0f, -4.2f}, -60.0f + 8.0f * puff);
                co_await WaitForSeconds(0.06f);
            }
        }
        Take("rails", {-10.2f, -5.2f}, -90.0f);
        co_await WaitForSeconds(1.0f);
        if (shell_ && ShipMain::instance) {
            // Released by a ship it would go off at the muzzle and throw the ship about: the
            // show sets off the same blast where the charge hangs.
            const vec3 at = shell_->transform().position();
            if (GameObject* blast = Take("kamikaze-explosion", vec2(at), 0.0f)) {
                blast->transform().SetLocalScale(vec3(0.6f * shell_->maxSize * shell_->power));
            }
        } else if (shell_) {
            shell_->Explode();
        }
        if (shell_) shell_->gameObject().SetActive(false);
        co_await WaitForSeconds(0.8f);
        if (shell_) shell_->gameObject().SetActive(true);
        co_await WaitForSeconds(kCycle - 2.28f);
    }
}

}  // namespace soul
