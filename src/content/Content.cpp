#include "content/Content.h"

#include <algorithm>
#include <filesystem>
#include <memory>

#include "content/art/IconBakery.h"
#include "content/art/ItemIcons.h"
#include "content/art/PerkIcons.h"
#include "content/bosses/EngineDemoScene.h"
#include "content/bosses/EngineValues.h"
#include "content/bosses/SnakeDemoScene.h"
#include "content/bosses/SnakeValues.h"
#include "content/cards/CardScreen.h"
#include "content/enemies/ArmouredValues.h"
#include "content/menu/MainMenuScene.h"
#include "content/pools/PoolRegistry.h"
#include "content/pools/PoolsDemoScene.h"
#include "content/scenes/BestiaryScene.h"
#include "content/scenes/BossWaveScenes.h"
#include "content/scenes/GameSceneSkeleton.h"
#include "content/scenes/LoadingScene.h"
#include "content/scenes/SandboxScene.h"
#include "content/scenes/SectionScenes.h"
#include "content/scenes/StressScene.h"
#include "content/scenes/WavesDemoScene.h"
#include "content/shop/ShopCatalog.h"
#include "content/shop/ShopScene.h"
#include "content/sound/GameSounds.h"
#include "content/waves/DesignerWaves.h"
#include "content/waves/WavePlan.h"
#include "economy/PerkManager.h"
#include "platform/audio/ClipCache.h"
#include "platform/core/ContentFaults.h"
#include "platform/core/Engine.h"
#include "platform/core/Errors.h"
#include "platform/render/SpriteFactory.h"
#include "state/DesignerTables.h"

namespace soul {

void RegisterContent(platform::Engine& engine) {
    LoadContent(engine);
    RegisterScenes(engine);
}

void LoadContent(platform::Engine& engine) {
    // Large baked pictures are kept beside the rendered sounds, for the scenes' first frames.
    const std::string cache = platform::ClipCache::folder();
    platform::SpriteFactory::SetCacheFolder(cache.empty() ? "" : cache + "/sprites");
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
    check([] { SnakeValues::Shipped(); });
    check([] { EngineValues::Shipped(); });
    check([] { ArmouredValues::CheckShipped(); });
    check([] { GameSounds::LoadShipped(); });  // and renders the game's clips
    check([] { ValidateChapterPools(); });
    check([] { DesignerWaves::Shipped(); });
    check([] { WavePlan::CheckShipped(); });
    check([] { ShopCatalog::CheckShipped(); });
    check([] { ShippedCardTable(); });
    check([] { CheckMainMenuContent(); });
    faults.ThrowIfAny();
    // Drawn while the first frames run: the menu and the loading card show none of them.
    std::vector<glyph::Job> icons = ItemIconJobs();
    for (glyph::Job& job : PerkIconJobs(PerkManager::ShippedPerks())) icons.push_back(job);
    engine.AddService(std::make_unique<IconBakery>(
        std::move(icons), std::vector<std::string>{"MainMenu", "LoadingScreen"}));
}

void RegisterScenes(platform::Engine& engine) {
    engine.RegisterScene(kShopScene, BuildShopScene);
    // Every game scene stands on the game scene skeleton, whose pause menu Escape opens.
    engine.RegisterScene("Sandbox", BuildSandboxScene);
    for (const GameSceneEntry& entry : GameScenes()) {
        engine.RegisterScene(entry.name,
                             [entry](platform::Scene& scene) { BuildGameScene(scene, entry); });
    }
    engine.RegisterScene("PoolsDemo", BuildPoolsDemoScene);
    engine.RegisterScene("SnakeDemo", BuildSnakeDemoScene);
    engine.RegisterScene("SnakeFight", BuildSnakeFightScene);
    engine.RegisterScene("EngineDemo", BuildEngineDemoScene);
    engine.RegisterScene("EngineFight", BuildEngineFightScene);
    // Development scenes straight to each chapter's boss wave, which the soak walks.
    RegisterBossWaveScenes(engine);
    // A development scene, outside the menus.
    engine.RegisterScene("Bestiary", BuildBestiaryScene);
    // A development scene: every kind of wave in turn, with the hazards and a hole spawner.
    engine.RegisterScene("WavesDemo", BuildWavesDemoScene);
    engine.RegisterScene("LoadingScreen", BuildLoadingScene);
    // The menu answers the back key itself: back to the room, or out of the game from there.
    engine.RegisterScene("MainMenu", BuildMainMenuScene);
    // A development scene for measuring: the game at its busiest.
    engine.RegisterScene("Stress", [](platform::Scene& scene) { BuildStressScene(scene); });
}

std::string FindAssetsFolder(const char* argv0, std::vector<std::string>& looked) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // The program's own file, wherever it was started from (argv0 may be a bare name).
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) exe = fs::weakly_canonical(fs::path(argv0 ? argv0 : ""), ec);
    const fs::path bin = exe.parent_path();
    // Never the source tree it was built from: a moved or installed program must not
    // quietly run on a checkout that happens to be there.
    looked.clear();
    for (const fs::path& p :
         {bin / "assets", bin.parent_path() / "share" / "soul-arcade" / "assets",
          fs::path(SOUL_INSTALL_ASSETS)}) {
        const std::string place = p.lexically_normal().string();
        if (std::find(looked.begin(), looked.end(), place) != looked.end()) continue;
        looked.push_back(place);
        if (fs::is_directory(p / "data", ec)) return place;
    }
    return "";
}

}  // namespace soul
