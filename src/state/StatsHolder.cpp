#include "state/StatsHolder.h"

#include <algorithm>
#include <charconv>

#include "platform/audio/AudioMixer.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/store/SaveStore.h"
#include "state/DesignerTables.h"

namespace soul {

using platform::SaveStore;

namespace {

constexpr const char* kStandardWeapon = "standard";
constexpr int kBetaSouls = 100000;

// Counts that can never go below zero: a negative one comes from an edited or damaged file.
int NotNegative(int value, const char* key, const std::string& file) {
    // A saved -5 becomes 0 with a warning, while 0 and above pass unchanged.
    if (value >= 0) return value;
    platform::Debug::LogWarning("save file '" + file + "': " + key + " " + std::to_string(value) +
                                " refused (below 0); using 0");
    return 0;
}

std::string Shown(int value) {
    return std::to_string(value);
}

std::string Shown(float value) {
    char text[32];
    *std::to_chars(text, text + sizeof text - 1, value).ptr = '\0';
    return text;
}

// A value of the right type that play never produces (an edited file, another version's) is
// brought back where the game works, and said once per load.
template <class T>
T Reported(T stored, T used, const char* key, const std::string& file) {
    if (used != stored) {
        platform::Debug::LogWarning("save file '" + file + "': " + key + " " + Shown(stored) +
                                    " is out of range; using " + Shown(used));
    }
    return used;
}

template <class T>
T InRange(T stored, T lo, T hi, const char* key, const std::string& file) {
    return Reported(stored, std::clamp(stored, lo, hi), key, file);
}

}  // namespace

bool StatsHolder::IsDifficulty(const std::string& word) {
    return word == "easy" || word == "medium" || word == "hard";
}

float StatsHolder::HudOpacityInRange(float stored) {
    return stored >= 0.0f && stored <= 1.0f ? stored : 1.0f;
}

StatsHolder::StatsHolder() : mixer(&platform::AudioMixer::main()) {}

// The tables must be in place before Reload, because LoadData walks them to know which level keys
// to read.
void StatsHolder::Awake() {
    // A holder that already carries entries in either table keeps its own, and the shipped ones
    // are not loaded.
    if (weaponRefs.empty() && upgrades.empty()) {
        const DesignerTables& shipped = DesignerTables::Shipped();
        weaponRefs = shipped.weapons;
        upgrades = shipped.upgrades;
    }
    for (weaponReference& w : weaponRefs) {
        w.weaponSprite = platform::SpriteLibrary::Get().Find(WeaponIconKey(w.icon));
    }
    for (upgradeReference& u : upgrades) {
        u.myGraphic = platform::SpriteLibrary::Get().Find(UpgradeIconKey(u.icon));
    }
    weaponsDict.Fill();
    upgradeDict.Fill();

    if (instance && !isInstance()) {
        // The main menu was loaded again: the live state stays as it is.
        platform::Destroy(gameObject());
        return;
    }
    instance = this;
    platform::DontDestroyOnLoad(gameObject());

    Reload();
    // This has to follow Reload, which sets soulsBanked from the file. Any later LoadData replaces
    // the amount again.
    if (betaBuild) soulsBanked = kBetaSouls;
}

// Sends the loaded volumes to the mixer again after Awake. A duplicate holder skips this, since it
// never loaded any and would send its initial values.
void StatsHolder::Start() {
    if (isInstance()) UpdateAudioSettings();
}

void StatsHolder::OnApplicationPause(bool /*paused*/) {
    // Both ways: a phone may kill a paused game without warning.
    if (isInstance()) Save();
}

void StatsHolder::OnApplicationQuit() {
    if (isInstance()) Save();
}

// Only the live holder clears the pointer; a duplicate being destroyed must leave it alone.
void StatsHolder::OnDestroy() {
    if (isInstance()) instance.reset();
}

void StatsHolder::LoadData(const std::string& tag) {
    difficulty = SaveStore::Load("difficulty", "medium", tag);
    if (!IsDifficulty(difficulty)) {
        platform::Debug::LogWarning("save file '" + tag + "': difficulty \"" + difficulty +
                                    "\" is not one the game knows; using \"medium\"");
        difficulty = "medium";
    }
    chapter =
        InRange(SaveStore::Load("chapter", 1, tag), kFirstChapter, kLastChapter, "chapter", tag);
    completed = SaveStore::Load("completed", false, tag);
    started = SaveStore::Load("started", false, tag);
    showTutorial = SaveStore::Load("showTutorial", true, tag);
    chapterDisplay = SaveStore::Load("chapterDisplay", true, tag);
    soulsBanked = NotNegative(SaveStore::Load("soulsBanked", 0, tag), "soulsBanked", tag);
    lowestPrice = SaveStore::Load("lowestPrice", 25, tag);
    // Play only moves the curse within 0 to 100; more would overflow every rolled difficulty.
    curse = InRange(SaveStore::Load("Curse", 0, tag), 0, 100, "Curse", tag);

    for (weaponReference& w : weaponRefs) {
        const bool standard = w.name == kStandardWeapon;
        w.level = SaveStore::Load(w.name + "Level", standard ? 1 : 0, tag);
        w.equipped = SaveStore::Load(w.name + "Equipped", standard, tag);
        w.slot = SaveStore::Load(w.name + "Slot", 0, tag);
    }
    for (upgradeReference& u : upgrades) u.level = SaveStore::Load(u.name + "Level", 0, tag);
    ClampLevels();

    auto volume = [](const char* key, float def) {
        return InRange(SaveStore::Load(key, def, kSettingsFile), kMutedSetting, kLoudestSetting,
                       key, kSettingsFile);
    };
    music = volume("music", musicDefault);
    sfx = volume("sfx", sfxDefault);
    voice = volume("voice", voiceDefault);
    UpdateAudioSettings();

    highScore =
        NotNegative(SaveStore::Load("highScore", 0, kSettingsFile), "highScore", kSettingsFile);
    hardUnlocked = SaveStore::Load("hardUnlocked", false, kSettingsFile);
    GameCompleted = SaveStore::Load("gameCompleted", false, kSettingsFile);

    LoadGraphics();
    LoadHudType();

    // 0 or less has always meant "not set"; only a value outside 0 to 1 is reported.
    const float storedOpacity = SaveStore::Load("hudOpacity", 1.0f, kSettingsFile);
    hudOpacity = storedOpacity == 0.0f ? 1.0f
                                       : Reported(storedOpacity, HudOpacityInRange(storedOpacity),
                                                  "hudOpacity", kSettingsFile);
}

// A level the table does not have (a save from another table, an edited file) would make
// every later lookup fail; it is brought into range and reported.
void StatsHolder::ClampLevels() {
    auto clamp = [](int& level, int top, const std::string& name) {
        // With five entries the top is 4, so a saved 7 becomes 4. An empty table gives a top of
        // -1, which is raised to 0 because std::clamp needs an upper bound no lower than the lower
        // one.
        const int fixed = std::clamp(level, 0, std::max(top, 0));
        if (fixed == level) return;
        platform::Debug::LogWarning("saved level " + std::to_string(level) + " of '" + name +
                                    "' is out of range; using " + std::to_string(fixed));
        level = fixed;
    };
    for (weaponReference& w : weaponRefs) {
        clamp(w.level, static_cast<int>(w.stats.size()) - 1, w.name);
    }
    for (upgradeReference& u : upgrades) {
        // The smaller of `length` and the last index wins: length 3 with five entries allows
        // levels up to 3.
        clamp(u.level, std::min(u.length, static_cast<int>(u.stats.size()) - 1), u.name);
    }
}

void StatsHolder::LoadGraphics() {
    // Storing the default first keeps a normal first start out of the handler below, which warns
    // about a damaged value.
    if (!SaveStore::KeyExists("graphics", kSettingsFile)) {
        SaveStore::Save("graphics", "high", kSettingsFile);
    }
    try {
        graphics = SaveStore::Load<std::string>("graphics", kSettingsFile);
    } catch (const platform::SaveKeyMissing& e) {
        // Present but not a string: the file was damaged or edited.
        platform::Debug::LogWarning(std::string(e.what()) + "; graphics reset to \"high\"");
        graphics = "high";
        SaveStore::Save("graphics", graphics, kSettingsFile);
    }
}

// The settings screen and the HUD read "hudType" without a default, so a first start stores
// the layout they would pick themselves.
void StatsHolder::LoadHudType() {
    // Unlike the graphics setting, a missing key and an unusable value are treated alike here,
    // without a warning.
    try {
        hudType = SaveStore::Load<std::string>("hudType", kSettingsFile);
    } catch (const platform::SaveKeyMissing&) {
        hudType = kDefaultHudType;
        SaveStore::Save("hudType", hudType, kSettingsFile);
    }
}

// Writes the keys that LoadData reads, so a new field needs the same key and the same file in
// both.
void StatsHolder::SaveData(const std::string& tag) {
    SaveStore::Save("difficulty", difficulty, tag);
    SaveStore::Save("chapter", chapter, tag);
    SaveStore::Save("completed", completed, tag);
    SaveStore::Save("started", started, tag);
    SaveStore::Save("showTutorial", showTutorial, tag);
    SaveStore::Save("chapterDisplay", chapterDisplay, tag);
    SaveStore::Save("lowestPrice", lowestPrice, tag);
    SaveStore::Save("soulsBanked", soulsBanked, tag);
    SaveStore::Save("Curse", curse, tag);
    // This flag goes to the settings file but is not part of SaveSettings, so saving the settings
    // alone does not store it.
    SaveStore::Save("gameCompleted", GameCompleted, kSettingsFile);
    for (const weaponReference& w : weaponRefs) {
        SaveStore::Save(w.name + "Level", w.level, tag);
        SaveStore::Save(w.name + "Slot", w.slot, tag);
        SaveStore::Save(w.name + "Equipped", w.equipped, tag);
    }
    for (const upgradeReference& u : upgrades) SaveStore::Save(u.name + "Level", u.level, tag);
    SaveSettings();
}

void StatsHolder::SaveSettings() {
    SaveStore::Save("music", music, kSettingsFile);
    SaveStore::Save("sfx", sfx, kSettingsFile);
    SaveStore::Save("voice", voice, kSettingsFile);
    SaveStore::Save("graphics", graphics, kSettingsFile);
    SaveStore::Save("hudType", hudType, kSettingsFile);
    SaveStore::Save("hudOpacity", hudOpacity, kSettingsFile);
    SaveStore::Save("highScore", highScore, kSettingsFile);
    SaveStore::Save("hardUnlocked", hardUnlocked, kSettingsFile);
}

// Stores the game and the settings. In Arcade mode the run's file is then deleted, so the next
// load finds defaults for all but the tutorial flag; the settings survive in their own file.
void StatsHolder::Save() {
    SaveData(statsTag);
    SaveSettings();
    if (Arcade) {
        // A purgatory run always starts afresh; only the tutorial flag is remembered.
        SaveStore::DeleteFile(kArcadeFile);
        // This must follow the deletion, or the flag would go with the file.
        SaveStore::Save("showTutorial", showTutorial, kArcadeFile);
    }
}

// Picks the file by mode and loads it, replacing any slot chosen earlier in statsTag.
void StatsHolder::Reload() {
    statsTag = Arcade ? kArcadeFile : kStoryFile;
    LoadData(statsTag);
}

void StatsHolder::DeleteSave() {
    SaveStore::DeleteFile(kStoryFile);
    // When statsTag names the deleted file, this brings memory back to the defaults. Without it
    // the next Save would write the old values out again.
    LoadData(statsTag);
}

// Works in two passes: the first sends each setting as it is and throws if the mixer does not know
// the channel, the second lowers muted channels to kMutedDb. A null mixer means there is nothing
// to update.
void StatsHolder::UpdateAudioSettings() {
    if (!mixer) return;
    const std::pair<const char*, float> channels[] = {
        {"music", music}, {"sfx", sfx}, {"voice", voice}};
    for (const auto& [name, setting] : channels) {
        if (!mixer->SetFloat(name, setting)) {
            throw platform::ContentError(std::string("the mixer has no parameter '") + name + "'");
        }
    }
    for (const auto& [name, setting] : channels) {
        // The comparison is exact, so only the value kMutedSetting itself mutes; a setting close
        // to it is sent unchanged.
        if (setting == kMutedSetting) mixer->SetFloat(name, kMutedDb);
    }
}

// Looks up one of the three values for the upgrade's current level: at level 2, `value` 3 gives
// stats[2].valueThree. A `value` outside 1 to 3 gives 0 instead of an error.
float StatsHolder::GetUpgradeStat(const std::string& name, int value) const {
    const upgradeReference& u = upgradeDict[name];
    // Loaded levels are already clamped, so this catches a level changed since then and an upgrade
    // with no levels, where even level 0 is out of range.
    if (u.level < 0 || u.level >= static_cast<int>(u.stats.size())) {
        throw platform::ContentError("upgrade '" + name + "' has no stats for level " +
                                     std::to_string(u.level));
    }
    const upgradeStats& s = u.stats[static_cast<size_t>(u.level)];
    switch (value) {
        case 1:
            return s.valueOne;
        case 2:
            return s.valueTwo;
        case 3:
            return s.valueThree;
        default:
            return 0;
    }
}

}  // namespace soul
