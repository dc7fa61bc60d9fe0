#pragma once

#include <string>
#include <vector>

#include "economy/PerkManager.h"
#include "platform/core/Core.h"

namespace soul {

class ArcadeUpgrade;
class ArcadeTextFixer;
class ColourChanger;

/// The purgatory run's card screen: each time it is shown it rolls its cards for the kind of
/// pause the designer table gives the coming wave.
class UpgradePicker : public platform::Component {
  public:
    enum class waveType { one = 0, two = 1, weapon = 2, curse = 3 };

    /// The designer table (assets/data/cards.json).
    struct Table {
        std::vector<waveType> waveTypes;
        int cards = 3;
        int curseIconSlots = 0;
    };
    /// What the table must cover, from the other tables.
    struct Needs {
        /// Pauses in the longest run.
        int pauses = 0;
        /// Weapons not carried at the start of a run.
        int weaponsToOffer = 0;
        /// Levels of ship upgrades that can still be taken at the start of a run.
        int upgradeLevels = 0;
        /// Curses that can be dealt, and whether one of them can be taken again.
        int curses = 0;
        bool curseTakenAgain = false;
    };

    static constexpr const char* kTableFile = "cards.json";

    static inline platform::Ref<UpgradePicker> instance;

    std::vector<waveType> waveTypes;
    int numberOfWeapons = 0;
    std::vector<std::string> upgradeList;
    std::vector<std::string> activeWeaponsList;
    std::vector<std::string> inactiveWeaponsList;
    std::vector<PerkManager::Perk> perkList;
    std::vector<platform::Ref<ArcadeUpgrade>> upgradeButtons;
    platform::Ref<ColourChanger> colours;
    std::vector<platform::Ref<ArcadeTextFixer>> textFixers;

    /// The kind of the pause before the wave numbered `waveCounter` (the first pause, before
    /// the second wave, reads entry 0); `one` outside the table.
    static waveType KindOf(const std::vector<waveType>& table, int waveCounter);
    waveType CurrentKind() const;
    /// Deals every card for the current pause.
    void Roll();

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    /// Reads and checks the table against `needs`; throws ContentError naming every fault.
    static Table LoadTable(const std::string& path, const Needs& needs);

  private:
    void Deal(ArcadeUpgrade& card, waveType kind);
};

}  // namespace soul
