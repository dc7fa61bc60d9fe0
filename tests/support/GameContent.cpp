#include "support/GameContent.h"

#include "content/Content.h"
#include "platform/audio/Audio.h"
#include "platform/core/Core.h"
#include "platform/store/StartSaveStore.h"
#include "platform/ui/RectTransform.h"

namespace soul::test {

void StartGameContent(SceneFixture& fx, const std::string& saveFolder) {
    platform::Application::assetsPath = SOUL_SOURCE_ASSETS;
    platform::StartSaveStore(fx.engine(), saveFolder);
    platform::StartAudio(fx.engine(), true);
    RegisterContent(fx.engine());
}

::testing::AssertionResult EnterFirstChapter(SceneFixture& fx, const std::string& saveFolder) {
    StartGameContent(fx, saveFolder);
    fx.engine().LoadSceneNow("LoadingScreen");
    fx.Step(1.0f);
    if (fx.scene().name() != "Section1")
        return ::testing::AssertionFailure() << "the loading card opened " << fx.scene().name();
    platform::GameObject* close = platform::FindGameObject("GOT IT");
    if (!close) return ::testing::AssertionFailure() << "no tutorial to close";
    fx.Tap(close->GetComponent<platform::RectTransform>()->GetScreenRect().center());
    return ::testing::AssertionSuccess();
}

}  // namespace soul::test
