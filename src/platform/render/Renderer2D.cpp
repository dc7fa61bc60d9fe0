#include "platform/render/Renderer2D.h"

#include <algorithm>

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/effects/ImageEffect.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"
#include "platform/render/SortingLayers.h"
#include "platform/render/SpriteFactory.h"

namespace platform {
namespace {

Renderer2D* g_current = nullptr;

/// World to output pixels for one camera: out = m * world + offset.
struct Projection {
    glm::mat2 m;
    vec2 offset;
    vec2 Apply(vec2 p) const { return m * p + offset; }
};

Projection ProjectionFor(const Camera& cam) {
    // Three sample points fix the whole mapping as long as it is affine in x and y. If the origin
    // lands at (640, 360) and (1, 0) at (690, 360), the first column is (50, 0).
    const vec2 o = Screen::ScreenToOutput(vec2(cam.WorldToScreenPoint(vec3(0.0f))));
    const vec2 ex = Screen::ScreenToOutput(vec2(cam.WorldToScreenPoint(vec3(1, 0, 0)))) - o;
    const vec2 ey = Screen::ScreenToOutput(vec2(cam.WorldToScreenPoint(vec3(0, 1, 0)))) - o;
    return Projection{glm::mat2(ex, ey), o};
}

/// An opaque rectangle in output pixels.
void FillOutputRect(RenderFrame& frame, vec2 lo, vec2 hi, vec4 color) {
    // Output y grows downwards, so hi.y is the bottom edge and comes first, as AddQuad expects.
    const vec2 corners[4] = {{lo.x, hi.y}, {hi.x, hi.y}, {hi.x, lo.y}, {lo.x, lo.y}};
    const vec2 uv[4] = {vec2(0.5f), vec2(0.5f), vec2(0.5f), vec2(0.5f)};
    frame.AddQuad(&SpriteFactory::White(), BlendMode::Opaque, corners, uv, color);
}

vec2 GameMin() {
    return vec2(Screen::offsetX(), Screen::offsetY());
}
vec2 GameMax() {
    return GameMin() + vec2(Screen::width(), Screen::height());
}

/// The letterbox bars, painted last: cameras draw whatever they see, and anything
/// past the 16:9 picture ends under the bars.
void PaintBars(RenderFrame& frame) {
    // A 1600x1200 output with a 1600x900 picture at offset 150 gets bars over rows 0 to 150 and
    // 1050 to 1200, and none at the sides.
    const vec2 out(Screen::outputWidth(), Screen::outputHeight());
    const vec2 lo = GameMin(), hi = GameMax();
    const vec4 black(0, 0, 0, 1);
    if (lo.x > 0) FillOutputRect(frame, vec2(0), vec2(lo.x, out.y), black);
    if (hi.x < out.x) FillOutputRect(frame, vec2(hi.x, 0), out, black);
    if (lo.y > 0) FillOutputRect(frame, vec2(0), vec2(out.x, lo.y), black);
    if (hi.y < out.y) FillOutputRect(frame, vec2(0, hi.y), out, black);
}

}  // namespace

Renderer2D::Renderer2D(std::unique_ptr<GraphicsDevice> device) : device_(std::move(device)) {
    g_current = this;
}

Renderer2D::~Renderer2D() {
    // A renderer created later may have taken over, and its registration must stay.
    if (g_current == this) g_current = nullptr;
}

Renderer2D* Renderer2D::current() {
    return g_current;
}

void Renderer2D::Submit(const DrawItem& item) {
    // Without a current renderer the item is dropped.
    if (g_current) g_current->submitted_.emplace_back(item, NextDrawSequence());
}

void Renderer2D::AddOverlay(RenderOverlay* overlay) {
    // Overlays are drawn in the order they were added; the pointer must stay valid until
    // RemoveOverlay.
    overlays_.push_back(overlay);
}

void Renderer2D::RemoveOverlay(RenderOverlay* overlay) {
    std::erase(overlays_, overlay);
}

void Renderer2D::GatherWorld() {
    world_.Clear();
    for (const Renderer* r : Renderer::enabledRenderers()) r->Emit(world_);
    const int defaultLayer = SortingLayers::IndexOf("Default");
    const Sprite* white = &SpriteFactory::White();
    for (const auto& [item, seq] : submitted_) {
        const Sprite* sprite = item.sprite ? item.sprite : white;
        // A size of exactly (0, 0) selects the sprite's own size; one zero component alone does
        // not.
        const vec2 size = item.size != vec2(0.0f) ? item.size : sprite->size();
        const vec2 pivot = item.sprite ? sprite->pivot : vec2(0.5f);
        const float a = glm::radians(item.rotation);
        const glm::mat2 rot(std::cos(a), std::sin(a), -std::sin(a), std::cos(a));
        // Puts the pivot at the local origin so that rotation turns around it: size (2, 1) with a
        // centred pivot spans (-1, -0.5) to (1, 0.5).
        const vec2 lo = -pivot * size, hi = lo + size;
        const vec2 local[4] = {lo, vec2(hi.x, lo.y), hi, vec2(lo.x, hi.y)};
        vec2 c[4];
        for (int i = 0; i < 4; ++i) c[i] = item.position + rot * local[i];
        static const vec2 kUv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
        world_.AddQuad(item.sortingLayer < 0 ? defaultLayer : item.sortingLayer, item.sortingOrder,
                       seq, sprite, item.additive ? BlendMode::Additive : BlendMode::Alpha, c, kUv,
                       item.color);
    }
    // Sorted once everything is in, so renderers and submitted items are ordered together.
    world_.Sort();
}

void Renderer2D::ProjectForCameras() {
    const auto& verts = world_.vertices();
    const auto& idx = world_.indices();
    std::vector<Vertex>& scratch = projected_;
    bool first = true;
    for (const Camera* cam : Camera::allCameras()) {
        if (cam->clearFlags == Camera::ClearFlags::SolidColor) {
            if (first) {
                frame_.clearColor = cam->backgroundColor;  // the device's clear: no extra fill
            } else {
                // A later camera's background covers the game picture alone, hiding what earlier
                // cameras drew there.
                FillOutputRect(frame_, GameMin(), GameMax(), cam->backgroundColor);
            }
        }
        first = false;
        const Projection proj = ProjectionFor(*cam);
        for (const WorldDrawList::Item& item : world_.items()) {
            if (!cam->Sees(item.min, item.max)) continue;
            // Each camera projects a fresh copy, because the next one still needs the vertices in
            // world units.
            scratch.assign(verts.begin() + item.firstVertex,
                           verts.begin() + item.firstVertex + item.vertexCount);
            for (Vertex& v : scratch) {
                const vec2 p = proj.Apply(vec2(v.x, v.y));
                v.x = p.x;
                v.y = p.y;
            }
            // The item's indices count from its own first vertex, which is where the scratch copy
            // starts.
            frame_.AddMesh(item.sprite, item.blend, scratch.data(), scratch.size(),
                           idx.data() + item.firstIndex, item.indexCount);
        }
    }
}

const RenderFrame& Renderer2D::BuildFrame() {
    frame_.Clear();
    GatherWorld();
    ProjectForCameras();
    for (RenderOverlay* o : overlays_) o->DrawOverlay(frame_);
    PaintBars(frame_);
    for (const Camera* cam : Camera::allCameras()) {
        for (ImageEffect* effect : cam->gameObject().GetComponents<ImageEffect>()) {
            if (effect->isActiveAndEnabled()) effect->OnRenderImage(frame_.passes);
        }
    }
    return frame_;
}

void Renderer2D::DrawAndCapture() {
    if (!device_) {
        if (!capturePath_.empty()) {
            Debug::LogWarning("no drawing device: cannot write '" + capturePath_ + "'");
            // Drops the request, so the warning is not repeated every frame.
            capturePath_.clear();
            captureFailed_ = true;
        }
        return;
    }
    device_->Draw(frame_);
    if (capturePath_.empty()) {
        device_->Present();
        return;
    }
    PixelBuffer image;
    if (device_->ReadPixels(image)) {
        if (WritePng(capturePath_, image)) {
            Debug::Log("screenshot written to " + capturePath_);
        } else {
            captureFailed_ = true;
        }
    } else {
        Debug::LogWarning("the drawing device cannot read back its frame");
        captureFailed_ = true;
    }
    capturePath_.clear();
    device_->Present();
}

void Renderer2D::OnPhase(FramePhase phase) {
    if (phase != FramePhase::Render) return;
    // With drawOnlyCaptures set, a frame is built only while a capture is pending.
    const bool draw = device_ && (!drawOnlyCaptures || capturePending());
    if (draw) {
        BuildFrame();
        DrawAndCapture();
    } else if (capturePending()) {
        DrawAndCapture();  // reports the missing device
    }
    // Runs even when nothing was drawn; otherwise submissions would pile up and appear in a later
    // frame.
    submitted_.clear();
}

}  // namespace platform
