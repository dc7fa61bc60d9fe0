/*
 * Prepares a fixture's engine for the game's own scenes by pointing it at the source assets,
 * starting saves and audio, then registering the content.
 */
#include "support/GameContent.h"

#include "content/Content.h"
#include "platform/audio/Audio.h"
#include "platform/core/Core.h"
#include "platform/store/StartSaveStore.h"

namespace soul::test {

void StartGameContent(SceneFixture& fx, const std::string& saveFolder) {
    platform::Application::assetsPath = SOUL_SOURCE_ASSETS;
    platform::StartSaveStore(fx.engine(), saveFolder);
    platform::StartAudio(fx.engine(), true);
    RegisterContent(fx.engine());
}

}  // namespace soul::test
