#include "presentation/GlitchManager.h"

#include <algorithm>

#include "platform/store/SaveStore.h"
#include "run/GameChanger.h"
#include "state/StatsHolder.h"

namespace soul {

using namespace platform;

void GlitchManager::Awake() {
    instance = this;
}

void GlitchManager::OnDestroy() {
    if (instance.get() == this) instance.reset();
}

void GlitchManager::Messages(MessageTable& t) {
    t.on("StartGameBreak", &GlitchManager::StartGameBreak);
}

void GlitchManager::StartGlitch(float time, float intensity) {
    if (!glitch) return;
    glitch->GlitchInterval = glitch->GlitchRate = 1.0f - intensity;
    StartRoutine(Burst(time));
}

Routine GlitchManager::Burst(float time) {
    glitch->SetEnabled(true);
    co_await WaitForSecondsRealtime(time);
    if (glitch) glitch->SetEnabled(false);
}

void GlitchManager::StartGameBreak() {
    if (!glitch) return;
    StatsHolder* stats = StatsHolder::instance.get();
    if (stats && SaveStore::Load(kBrokenKey, false, stats->statsTag)) {
        StartGlitch(1.0f, 0.9f);
        return;
    }
    // Stored before it plays: quitting mid-crash must not bring it back.
    if (stats) SaveStore::Save(kBrokenKey, true, stats->statsTag);
    StartRoutine(GameBreak());
}

Routine GlitchManager::GameBreak() {
    // Waits are kept against one real-time clock: once they are shorter than a frame several
    // fall due in the same frame, and the whole crash still takes its ten seconds.
    float due = Time::unscaledTime;
    auto until = [&due](float seconds) {
        due += seconds;
        return std::max(due - Time::unscaledTime, 0.0f);
    };
    MobileGlitchCameraShader* g = glitch.get();
    g->GlitchInterval = g->GlitchRate = 1.0f;
    g->SetEnabled(true);
    co_await WaitForSecondsRealtime(until(g->GlitchInterval));
    for (int i = 1; i <= 50; ++i) {
        if (!glitch) co_return;
        g->GlitchInterval *= 0.8f;
        g->GlitchRate *= 0.8f;
        if (i == 50) break;
        const float wait = until(g->GlitchInterval);
        if (wait > 0.0f) co_await WaitForSecondsRealtime(wait);
    }
    Time::timeScale = 0.0f;
    if (GameChanger* arena = GameChanger::instance.get()) arena->paused = true;
    co_await WaitForSecondsRealtime(until(1.0f));
    if (!glitch) co_return;
    g->GlitchInterval = 1.5f;
    g->GlitchRate = 0.9f;
    if (errorScreen) errorScreen->SetActive(true);
    co_await WaitForSecondsRealtime(until(3.0f));
    if (!glitch) co_return;
    g->GlitchInterval = g->GlitchRate = 0.05f;
    co_await WaitForSecondsRealtime(until(1.0f));
    Application::Quit();
}

}  // namespace soul
