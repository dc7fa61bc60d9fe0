#include "content/Content.h"

#include <filesystem>

#include "content/art/ItemIcons.h"
#include "content/art/PerkIcons.h"
#include "content/pools/PoolRegistry.h"
#include "content/pools/PoolsDemoScene.h"
#include "content/scenes/GameSceneSkeleton.h"
#include "content/scenes/SandboxScene.h"
#include "content/scenes/SectionScenes.h"
#include "content/sound/GameSounds.h"
#include "content/waves/WavePlan.h"
#include "economy/PerkManager.h"
#include "platform/core/Engine.h"
#include "state/DesignerTables.h"

namespace soul {

void RegisterContent(platform::Engine& engine) {
    // Table faults stop start-up here, each naming what is missing, before a scene needs them.
    DesignerTables::Shipped();
    BakeItemIcons();
    BakePerkIcons(PerkManager::ShippedPerks());
    ArenaValues::Shipped();
    GameSounds::LoadShipped();  // and renders the game's clips
    ValidateChapterPools();
    WavePlan::CheckShipped();
    engine.RegisterScene("Sandbox", BuildSandboxScene);
    engine.RegisterScene("Section1", BuildSection1Scene);
    engine.RegisterScene("PoolsDemo", BuildPoolsDemoScene);
}

std::string FindAssetsFolder(const char* argv0) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path exe = fs::weakly_canonical(fs::path(argv0 ? argv0 : ""), ec);
    for (fs::path p : {exe.parent_path() / "assets", exe.parent_path().parent_path() / "assets"}) {
        if (fs::is_directory(p / "data", ec)) return p.string();
    }
    return SOUL_SOURCE_ASSETS;
}

}  // namespace soul
