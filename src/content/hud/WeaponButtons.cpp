/*
 * Makes the prefab of a weapon's HUD button on the first request and hands out the same one
 * afterwards. WeaponButtons::Awake walks the weapon table of StatsHolder and stores a pointer to
 * the matching prefab in each entry, so StatsHolder and its table have to be there by then;
 * without StatsHolder it does nothing.
 */
#include "content/hud/WeaponButtons.h"

#include <map>

#include "content/hud/HudArt.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/LayerMask.h"
#include "platform/render/SpriteRenderer.h"
#include "ship/InActiveWeapon.h"
#include "state/StatsHolder.h"

namespace soul {

using namespace platform;

const Prefab& WeaponButtonTemplate(const std::string& weaponName) {
    // Entries are not removed, and a std::map keeps its nodes in place as it grows, so the
    // pointers stored by Awake stay valid.
    static std::map<std::string, Prefab> made;
    auto it = made.find(weaponName);
    if (it != made.end()) return it->second;
    // The name is captured by value because the builder can run after this call, when the
    // reference parameter may be gone.
    Prefab p{"hud button " + weaponName, [weaponName](GameObject& root) {
                 root.SetLayer(LayerMask::NameToLayer("hud"));
                 auto& button = root.AddComponent<InActiveWeapon>();
                 button.myName = weaponName;
                 auto& coll = root.AddComponent<CircleCollider2D>();
                 coll.SetRadius(kWeaponButtonRadius);
                 coll.SetIsTrigger(true);
                 button.myCollider = coll;

                 GameObject& ring = CreateGameObject("Ring", &root.transform());
                 auto& ringSr = ring.AddComponent<SpriteRenderer>();
                 ringSr.sprite = &hudart::ButtonRing(kWeaponButtonRadius, hudart::kIdleRing);
                 ringSr.sortingLayerName = "UI";
                 ringSr.sortingOrder = 20;
                 button.myGraphic = ringSr;
                 button.CircleGraphic = ringSr;

                 GameObject& pic = CreateGameObject("Weapon", &root.transform());
                 pic.transform().SetLocalScale(vec3(0.85f, 0.85f, 1.0f));
                 auto& picSr = pic.AddComponent<SpriteRenderer>();
                 // Without the state or a table entry for this weapon the picture keeps no sprite,
                 // and the button still works as a ring.
                 const StatsHolder* sh = StatsHolder::instance.get();
                 if (sh && sh->weaponsDict.contains(weaponName))
                     picSr.sprite = sh->weaponsDict[weaponName].weaponSprite;
                 picSr.sortingLayerName = "UI";
                 picSr.sortingOrder = 21;
                 button.WeaponGraphic = picSr;
             }};
    return made.emplace(weaponName, std::move(p)).first->second;
}

void WeaponButtons::Awake() {
    StatsHolder* sh = StatsHolder::instance.get();
    if (!sh) return;
    for (StatsHolder::weaponReference& w : sh->weaponRefs)
        w.myHudElement = &WeaponButtonTemplate(w.name);
}

}  // namespace soul
