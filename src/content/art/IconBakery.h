#pragma once

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "content/art/NeonGlyph.h"
#include "platform/core/EngineService.h"
#include "platform/render/Sprite.h"

namespace soul {

/// Bakes icons on a worker thread while the game starts, so the first frames of scenes that
/// show no icon do not wait for them. Their sprites exist at once (clear, at their final
/// size, so anything may hold them) and get their pixels before the first frame drawn after
/// the worker is done, or before the first frame of any other scene, which waits for them.
/// The worker yields to the main thread.
class IconBakery final : public platform::EngineService {
  public:
    /// Starts on every job whose key the sprite library does not hold yet; scenes named in
    /// `iconFree` may be drawn before the icons are.
    explicit IconBakery(std::vector<glyph::Job> jobs, std::vector<std::string> iconFree = {});
    ~IconBakery() override;
    IconBakery(const IconBakery&) = delete;
    IconBakery& operator=(const IconBakery&) = delete;

    void OnPhase(platform::FramePhase phase) override;
    /// Waits for the worker and gives every icon its pixels; later calls do nothing.
    void Finish();
    bool finished() const { return published_; }

  private:
    bool MayGoWithout() const;
    void Publish();

    std::vector<glyph::Job> jobs_;
    std::vector<std::string> iconFree_;
    std::vector<platform::Sprite*> targets_;  // in the library, one per job
    std::vector<platform::Sprite> baked_;     // the worker's, one per job
    std::thread worker_;
    std::atomic<bool> done_{false};
    bool published_ = false;
};

}  // namespace soul
