#include "content/Content.h"

#include <filesystem>

#include "content/art/ItemIcons.h"
#include "content/art/PerkIcons.h"
#include "content/pools/PoolRegistry.h"
#include "content/pools/PoolsDemoScene.h"
#include "content/scenes/EscapeQuits.h"
#include "content/scenes/GameSceneSkeleton.h"
#include "content/scenes/LoadingScene.h"
#include "content/scenes/SandboxScene.h"
#include "content/scenes/SectionScenes.h"
#include "content/scenes/StressScene.h"
#include "content/sound/GameSounds.h"
#include "content/waves/WavePlan.h"
#include "economy/PerkManager.h"
#include "platform/core/ContentFaults.h"
#include "platform/core/Engine.h"
#include "platform/core/Errors.h"
#include "state/DesignerTables.h"

namespace soul {

void RegisterContent(platform::Engine& engine) {
    // Table faults stop start-up here, before a scene needs them: every table is checked and
    // all of their faults are reported together.
    platform::ContentFaults faults;
    auto check = [&faults](const auto& step) {
        try {
            step();
        } catch (const platform::ContentError& e) {
            faults.AddReport(e.what());
        }
    };
    check([] { DesignerTables::Shipped(); });
    check([] { PerkManager::ShippedPerks(); });
    check([] { ArenaValues::Shipped(); });
    check([] { GameSounds::LoadShipped(); });  // and renders the game's clips
    check([] { ValidateChapterPools(); });
    check([] { WavePlan::CheckShipped(); });
    faults.ThrowIfAny();
    BakeItemIcons();
    BakePerkIcons(PerkManager::ShippedPerks());
    // Development stand-ins: until the pause screen and the menus exist, Escape quits them.
    auto standIn = [&engine](const char* name, void (*build)(platform::Scene&)) {
        engine.RegisterScene(name, [build](platform::Scene& scene) {
            build(scene);
            EscapeQuits::AddTo(scene);
        });
    };
    standIn("Sandbox", BuildSandboxScene);
    for (const GameSceneEntry& entry : GameScenes()) {
        engine.RegisterScene(entry.name, [entry](platform::Scene& scene) {
            BuildGameScene(scene, entry);
            EscapeQuits::AddTo(scene);
        });
    }
    standIn("PoolsDemo", BuildPoolsDemoScene);
    engine.RegisterScene("LoadingScreen", BuildLoadingScene);
    // For measuring: the game at its busiest.
    standIn("Stress", static_cast<void (*)(platform::Scene&)>(BuildStressScene));
}

std::string FindAssetsFolder(const char* argv0) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // The program's own file, wherever it was started from (argv0 may be a bare name).
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) exe = fs::weakly_canonical(fs::path(argv0 ? argv0 : ""), ec);
    const fs::path bin = exe.parent_path();
    // Installed (prefix/bin beside prefix/share/soul-arcade), then a build folder's copy.
    for (fs::path p : {bin.parent_path() / "share" / "soul-arcade" / "assets", bin / "assets"}) {
        if (fs::is_directory(p / "data", ec)) return p.string();
    }
    return SOUL_SOURCE_ASSETS;  // a development build, run from anywhere
}

}  // namespace soul
