#pragma once

#include <string>
#include <vector>

#include "platform/core/Core.h"
#include "platform/render/Sprite.h"

namespace soul {

class ContinueFromShop;
class WeaponIcon;
class WeaponSlot;

/// The story's loadout screen between the shop and the next chapter: the ship's slots, and
/// an offer of the owned weapons not in a slot. Its object is the offer, shown per slot.
class WeaponSelector : public platform::Component {
  public:
    struct SlotInfo {
        const platform::Sprite* myImage = nullptr;
        /// Empty when the slot is empty.
        std::string myName;
        bool filled = false;
    };

    static inline platform::Ref<WeaponSelector> instance;

    /// Where the offered icons sit, packed from the first.
    std::vector<platform::Ref<platform::GameObject>> iconPlaces;
    platform::Ref<WeaponSlot> selectedSlot;
    std::vector<platform::Ref<WeaponSlot>> allSlots;
    const platform::Sprite* emptySlotGraphic = nullptr;
    /// One per weapon of the persistent state, in its weapon order (made by the content).
    std::vector<platform::Ref<WeaponIcon>> icons;
    platform::Ref<platform::GameObject> noWeaponWarning;
    /// The workshop's way out, taken once the loadout is kept; without one the loadout goes
    /// on to the chapter the state names.
    platform::Ref<ContinueFromShop> wayOut;

    void AddWeapon(WeaponIcon& icon);
    void Unequip();
    void Close();
    /// Writes the slots into the persistent state and goes on as leaving the shop does;
    /// with every slot empty it warns and stays. True when the loadout was taken.
    bool CommitWeapons();

    static constexpr const char* kLoadingScene = "LoadingScreen";
    void CloseWarning();
    void RedrawSlots();

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
};

}  // namespace soul
