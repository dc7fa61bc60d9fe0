#pragma once

#include <atomic>
#include <thread>
#include <vector>

#include "content/art/NeonGlyph.h"
#include "platform/core/EngineService.h"
#include "platform/render/Sprite.h"

namespace soul {

/// Bakes icons on a worker thread while the game starts, so the loading card's frames do
/// not wait for them. Their sprites exist at once (clear, at their final size, so anything
/// may hold them) and get their pixels before the first frame drawn after the worker is
/// done, or before the first frame of any other scene, which waits for them. The worker
/// yields to the main thread.
class IconBakery final : public platform::EngineService {
  public:
    /// The scene that may be drawn without the icons.
    static constexpr const char* kLoadingScene = "LoadingScreen";

    /// Starts on every job whose key the sprite library does not hold yet.
    explicit IconBakery(std::vector<glyph::Job> jobs);
    ~IconBakery() override;
    IconBakery(const IconBakery&) = delete;
    IconBakery& operator=(const IconBakery&) = delete;

    void OnPhase(platform::FramePhase phase) override;
    /// Waits for the worker and gives every icon its pixels; later calls do nothing.
    void Finish();
    bool finished() const { return published_; }

  private:
    static bool OnLoadingCard();
    void Publish();

    std::vector<glyph::Job> jobs_;
    std::vector<platform::Sprite*> targets_;  // in the library, one per job
    std::vector<platform::Sprite> baked_;     // the worker's, one per job
    std::thread worker_;
    std::atomic<bool> done_{false};
    bool published_ = false;
};

}  // namespace soul
