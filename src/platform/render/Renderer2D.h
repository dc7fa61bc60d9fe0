#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/EngineService.h"
#include "platform/core/Math.h"
#include "platform/render/GraphicsDevice.h"
#include "platform/render/RenderFrame.h"
#include "platform/render/WorldDrawList.h"

namespace platform {

/// One sprite to draw this frame only, for systems that keep no components per
/// item (particles, debug marks).
struct DrawItem {
    /// Null draws a plain square of `size`.
    const Sprite* sprite = nullptr;
    vec2 position{0.0f};
    /// Degrees about z, counter-clockwise.
    float rotation = 0.0f;
    /// World units; zero means the sprite's own size.
    vec2 size{0.0f};
    vec4 color{1.0f};
    bool additive = false;
    /// A SortingLayers index; -1 is "Default".
    int sortingLayer = -1;
    int sortingOrder = 0;
};

/// Draws on top of every camera in screen space (the UI).
class RenderOverlay {
  public:
    virtual ~RenderOverlay() = default;
    virtual void DrawOverlay(RenderFrame& frame) = 0;
};

/// Collects the frame's drawing (renderers, submissions, overlays), sorts it,
/// projects it through every camera and hands it to the device.
class Renderer2D : public EngineService {
  public:
    explicit Renderer2D(std::unique_ptr<GraphicsDevice> device = nullptr);
    ~Renderer2D() override;

    /// The engine's renderer, or null when none was added.
    static Renderer2D* current();
    /// Queues `item` for this frame; dropped when there is no renderer.
    static void Submit(const DrawItem& item);

    void AddOverlay(RenderOverlay* overlay);
    void RemoveOverlay(RenderOverlay* overlay);

    void SetDevice(std::unique_ptr<GraphicsDevice> device) { device_ = std::move(device); }
    GraphicsDevice* device() const { return device_.get(); }
    /// When set, frames are built and drawn only when one is to be captured.
    bool drawOnlyCaptures = false;
    /// Writes the next drawn frame to `path` as a PNG (needs a device).
    void CaptureNextFrame(std::string path) { capturePath_ = std::move(path); }
    bool capturePending() const { return !capturePath_.empty(); }
    /// Whether a capture asked for could not be written (the reason was logged).
    bool captureFailed() const { return captureFailed_; }

    /// Builds this frame's triangles from the live scene, without drawing them.
    const RenderFrame& BuildFrame();
    const RenderFrame& frame() const { return frame_; }
    size_t submittedCount() const { return submitted_.size(); }

    void OnPhase(FramePhase phase) override;

  private:
    void GatherWorld();
    void ProjectForCameras();
    void DrawAndCapture();

    std::unique_ptr<GraphicsDevice> device_;
    std::vector<RenderOverlay*> overlays_;
    std::vector<std::pair<DrawItem, uint64_t>> submitted_;
    std::vector<Vertex> projected_;  // scratch for one item, kept between frames
    WorldDrawList world_;
    RenderFrame frame_;
    std::string capturePath_;
    bool captureFailed_ = false;
};

}  // namespace platform
