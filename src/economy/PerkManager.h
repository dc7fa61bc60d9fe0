#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Core.h"

namespace soul {

/// Where perk tests with a trigger are shown (the curse icon bar); absent until one registers.
class PerkIconSink {
  public:
    virtual ~PerkIconSink() = default;
    virtual void SendTrigger(const std::string& perkName, const std::string& trigger) = 0;
    static inline PerkIconSink* current = nullptr;
};

/// The perk registry: named rule changers the player picks in the arcade mode.
class PerkManager : public platform::Component {
  public:
    struct Perk {
        bool available = true;
        std::string perkName;
        std::string perkDescription;
        /// Key of the icon sprite baked at start.
        std::string perkSprite;
        bool enabled = false;
        bool oneShot = false;
        bool allowMultiple = false;
    };

    static inline platform::Ref<PerkManager> instance;

    /// Perks are in force only where this is set (designer value).
    bool arcadeMode = false;
    std::vector<Perk> perks;
    /// Name to index in `perks`, so the list may still grow after the registry woke.
    std::unordered_map<std::string, size_t> perkDict;
    platform::Prefab mace;
    platform::Prefab precisionTurret;
    platform::Prefab spinningTurret;
    platform::Prefab toxicCloud;

    void Awake() override;

    /// Is the perk in force; a non-empty trigger also tells its icon ("oneShot" fires once).
    bool CheckPerk(const std::string& pName, const std::string& trigger);
    void ActivateOneShotPerks();
    Perk& GetPerk(const std::string& pName);

    /// CheckPerk on the live registry; false in a scene without one.
    static bool Check(const std::string& pName, const std::string& trigger = "");

    /// Every perk name that game code tests; the perk list must hold them all.
    static const std::vector<std::string>& TestedNames();
    /// Reads the designer's perk list (assets/data/perks.json); throws ContentError naming
    /// every missing or duplicate name.
    static std::vector<Perk> LoadPerkList(const std::string& path);
    /// The shipped perk list, read once from the assets folder.
    static const std::vector<Perk>& ShippedPerks();

  private:
    void BuildDictionary();
    platform::GameObject* FindShip() const;
};

}  // namespace soul
