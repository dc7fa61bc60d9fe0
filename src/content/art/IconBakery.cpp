#include "content/art/IconBakery.h"

#include <pthread.h>

#include <sched.h>
#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/render/SpriteLibrary.h"

namespace soul {

IconBakery::IconBakery(std::vector<glyph::Job> jobs, std::vector<std::string> iconFree)
    : iconFree_(std::move(iconFree)) {
    platform::SpriteLibrary& library = platform::SpriteLibrary::Get();
    for (glyph::Job& job : jobs) {
        if (library.Find(job.key)) continue;
        platform::Sprite& s = library.Mutable(job.key);
        glyph::Layout(s);
        targets_.push_back(&s);
        jobs_.push_back(std::move(job));
    }
    baked_.resize(jobs_.size());
    worker_ = std::thread([this] {
        for (size_t i = 0; i < jobs_.size(); ++i) {
            glyph::Layout(baked_[i]);
            glyph::Render(jobs_[i], baked_[i]);
        }
        done_.store(true, std::memory_order_release);
    });
    // Only spare time: on one core the start-up's own work goes first.
    sched_param idle{};
    pthread_setschedparam(worker_.native_handle(), SCHED_IDLE, &idle);
}

IconBakery::~IconBakery() {
    // The sprites outlive the engine: they keep real pixels for whoever bakes or draws next.
    Finish();
}

void IconBakery::OnPhase(platform::FramePhase phase) {
    // Just before drawing.
    if (phase != platform::FramePhase::Particles || published_) return;
    if (done_.load(std::memory_order_acquire) || !MayGoWithout()) Finish();
}

bool IconBakery::MayGoWithout() const {
    const std::string& scene = platform::Engine::Get().activeScene().name();
    return std::find(iconFree_.begin(), iconFree_.end(), scene) != iconFree_.end();
}

void IconBakery::Finish() {
    if (published_) return;
    worker_.join();
    Publish();
}

void IconBakery::Publish() {
    published_ = true;
    for (size_t i = 0; i < targets_.size(); ++i) {
        targets_[i]->pixels = std::move(baked_[i].pixels);
        ++targets_[i]->revision;  // window backends upload it again
    }
    baked_.clear();
}

}  // namespace soul
