#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Errors.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace platform {
struct Prefab;
struct Sprite;
class GameObject;
}  // namespace platform

namespace platform {
class AudioMixer;
}

namespace soul {

/// Entries of a table by name. Indexing an unknown name is a content fault that names it.
template <class T>
class NamedTable {
  public:
    NamedTable(std::vector<T>& entries, std::string kind) : entries_(&entries), kind_(kind) {}

    /// Rebuilds the index from the entries, in order; throws ContentError on a repeated name.
    void Fill() {
        index_.clear();
        for (size_t i = 0; i < entries_->size(); ++i) {
            const std::string& name = (*entries_)[i].name;
            if (!index_.emplace(name, i).second) {
                throw platform::ContentError(kind_ + " '" + name + "' is listed twice");
            }
        }
    }

    T& operator[](const std::string& name) const {
        auto it = index_.find(name);
        if (it == index_.end() || it->second >= entries_->size()) {
            throw platform::ContentError("no " + kind_ + " named '" + name + "'");
        }
        return (*entries_)[it->second];
    }
    bool contains(const std::string& name) const { return index_.contains(name); }
    size_t size() const { return index_.size(); }

  private:
    std::vector<T>* entries_;
    std::string kind_;
    std::unordered_map<std::string, size_t> index_;
};

/// The persistent game state: progress, souls, curse, weapon and upgrade levels with their
/// designer tables, the player's settings and the lifetime flags. One instance lives for the
/// whole run; a later copy (the main menu loaded again) destroys itself.
class StatsHolder : public platform::Component {
  public:
    /// One weapon level.
    struct weaponStats {
        int price = 0;  // souls to buy this level
        bool hasAmmo = false;
        int maxAmmo = 0;
        float range = 0;       // seconds of bullet flight; 0 flies until it hits
        float rateOfFire = 0;  // seconds between shots
        float damage = 0;
        float piercing = 1;
        float accuracy = 0;
        float spread = 0;
        float shotSpeed = 0;
        float knockback = 0;
        float timeStop = 0;  // freeze seconds on a hit enemy
        float miscOne = 0;
        float miscTwo = 0;
        float miscThree = 0;
        platform::vec3 defaultSize{1.0f};
        platform::vec3 explosionSize{1.0f};
        std::string description;  // shop text of this level
    };

    /// One weapon; `level`, `equipped` and `slot` come from the save file.
    struct weaponReference {
        std::string name;
        bool equipped = false;
        bool unlocked = true;
        int slot = 0;
        int level = 0;  // index into stats; 0 is not owned
        float length = 0;
        std::vector<weaponStats> stats;  // one per level, from level 0
        std::string type;                // the weapon class the ship attaches
        std::string icon;                // name of the art that content draws for this weapon
        /// The loadout screen's icon; set by that screen's content.
        platform::Ref<platform::GameObject> weaponSelectorIcon;
        /// The template of the weapon's HUD button (not owned); set by the HUD's content.
        const platform::Prefab* myHudElement = nullptr;
        /// The weapon's picture (sprite library key "weapon/" + icon); null until content baked it.
        const platform::Sprite* weaponSprite = nullptr;
    };

    /// One upgrade level.
    struct upgradeStats {
        int price = 0;
        float valueOne = 0;
        float valueTwo = 0;
        float valueThree = 0;
        std::string nextText;
    };

    /// One ship upgrade; `level` comes from the save file.
    struct upgradeReference {
        std::string name;
        int level = 0;
        int length = 0;                   // levels that can be bought
        std::vector<upgradeStats> stats;  // one per level, from level 0
        std::string icon;
        /// The shop's picture (sprite library key "upgrade/" + icon); null until content baked it.
        const platform::Sprite* myGraphic = nullptr;
    };

    static std::string WeaponIconKey(const std::string& icon) { return "weapon/" + icon; }
    static std::string UpgradeIconKey(const std::string& icon) { return "upgrade/" + icon; }

    static constexpr const char* kSettingsFile = "Stats.es3";
    static constexpr const char* kStoryFile = "SaveData.es3";
    static constexpr const char* kArcadeFile = "Arcade.es3";
    /// The story games of the main menu's three save slots.
    static constexpr const char* kSlotFiles[] = {"Slot1.es3", "Slot2.es3", "Slot3.es3"};
    /// A volume setting of exactly this mutes its channel.
    static constexpr float kMutedSetting = -20.0f;
    static constexpr float kMutedDb = -200.0f;
    /// The HUD layout used until the settings have been stored once.
    static constexpr const char* kDefaultHudType = "buttons";
    /// The loudest volume setting; kMutedSetting is the quietest.
    static constexpr float kLoudestSetting = 0.0f;
    /// Chapters a save can hold: the story's five, and 6 once the hard ending is over.
    static constexpr int kFirstChapter = 1;
    static constexpr int kLastChapter = 6;

    static bool IsDifficulty(const std::string& word);
    /// A stored HUD opacity brought into 0 to 1: a value outside it counts as 1 (full).
    static float HudOpacityInRange(float stored);

    StatsHolder();
    StatsHolder(const StatsHolder&) = delete;
    StatsHolder& operator=(const StatsHolder&) = delete;

    static inline platform::Ref<StatsHolder> instance;

    bool betaBuild = false;
    bool Arcade = false;
    std::string statsTag = kStoryFile;
    int chapter = 1;
    bool chapterDisplay = true;
    bool showTutorial = true;
    bool GameCompleted = false;
    /// Designer tables; left empty, creation takes the shipped ones (DesignerTables::Shipped).
    /// Fixed once the object is created: the maps index into them.
    std::vector<weaponReference> weaponRefs;
    NamedTable<weaponReference> weaponsDict{weaponRefs, "weapon"};
    std::vector<upgradeReference> upgrades;
    NamedTable<upgradeReference> upgradeDict{upgrades, "upgrade"};
    int soulsBanked = 0;
    int curse = 0;
    int lowestPrice = 25;
    bool loadEndless = false;
    bool completed = false;
    bool started = false;
    int sceneOverride = 0;
    /// The game scene a death sent to the shop, played again when the shop is left; empty
    /// when the shop follows a finished chapter. Never saved.
    std::string shopReturnScene;
    int highScore = 0;
    bool hardUnlocked = false;
    /// Not owned; the game's main mixer unless the scene gives another.
    platform::AudioMixer* mixer = nullptr;
    float musicDefault = -5.0f;
    float sfxDefault = -10.0f;
    float voiceDefault = -10.0f;
    float music = -5.0f;  // decibels; kMutedSetting mutes
    float sfx = -10.0f;
    float voice = -10.0f;
    std::string graphics = "high";
    std::string hudType = kDefaultHudType;
    float hudOpacity = 1.0f;
    std::string difficulty = "medium";

    /// Reads every field of the current save file `tag` and of the settings file.
    void LoadData(const std::string& tag);
    void SaveData(const std::string& tag);
    void SaveSettings();
    void Save();
    /// Picks the current save file from `Arcade` and loads it.
    void Reload();
    /// Deletes the story file "SaveData.es3" and reloads the current file.
    void DeleteSave();
    /// Sets the mixer's "music", "sfx" and "voice" parameters from the settings.
    void UpdateAudioSettings();
    /// Value 1, 2 or 3 of upgrade `name` at its current level; 0 for any other `value`.
    float GetUpgradeStat(const std::string& name, int value) const;

    void Awake() override;
    void Start() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

  private:
    bool isInstance() const { return instance.get() == this; }
    void ClampLevels();
    void LoadGraphics();
    void LoadHudType();
};

}  // namespace soul
