/*
 * Keeps the list of enabled renderers, hands out increasing sequence numbers and resolves sorting
 * layer names. OnEnable, OnDisable and the destructor maintain the list, and each renderer
 * remembers its own slot, so it can leave without a search.
 */
#include "platform/render/Renderer.h"

#include <algorithm>
#include <unordered_set>

#include "platform/core/Debug.h"
#include "platform/render/Camera.h"
#include "platform/render/SortingLayers.h"

namespace platform {
namespace {

std::vector<Renderer*>& Enabled() {
    static std::vector<Renderer*> list;
    return list;
}
uint64_t g_sequence = 0;

}  // namespace

uint64_t NextDrawSequence() {
    return ++g_sequence;
}

Renderer::Renderer() : sequence_(NextDrawSequence()) {}

Renderer::~Renderer() {
    Unlist();
}

// This is the live list, so enabling or disabling a renderer while walking it disturbs the walk.
const std::vector<Renderer*>& Renderer::enabledRenderers() {
    return Enabled();
}

void Renderer::OnEnable() {
    if (listIndex_ != kUnlisted) return;
    listIndex_ = Enabled().size();
    Enabled().push_back(this);
}

void Renderer::OnDisable() {
    Unlist();
}

void Renderer::Unlist() {
    if (listIndex_ == kUnlisted) return;
    // Drawing order comes from the sort, so the list may be reordered.
    auto& list = Enabled();
    // The last entry fills the gap: removing slot 1 from A, B, C leaves A, C, and C's index
    // becomes 1.
    Renderer* last = list.back();
    list[listIndex_] = last;
    last->listIndex_ = listIndex_;
    list.pop_back();
    // Must come after the swap, because this renderer may itself be the last entry.
    listIndex_ = kUnlisted;
}

int Renderer::sortingLayerIndex() const {
    // sortingLayerName is a public field that can change without notice, so the cache compares the
    // name as well as the layer version.
    if (cachedVersion_ == SortingLayers::version() && cachedName_ == sortingLayerName) {
        return cachedIndex_;
    }
    int index = SortingLayers::IndexOf(sortingLayerName);
    if (index < 0) {
        static std::unordered_set<std::string> warned;
        if (warned.insert(sortingLayerName).second) {
            Debug::LogWarning("sorting layer '" + sortingLayerName +
                              "' does not exist; drawing on Default");
        }
        index = SortingLayers::IndexOf("Default");
    }
    cachedName_ = sortingLayerName;
    cachedIndex_ = index;
    cachedVersion_ = SortingLayers::version();
    return index;
}

bool Renderer::isVisible() const {
    if (!isActiveAndEnabled()) return false;
    vec2 lo, hi;
    if (!GetBounds(lo, hi)) return false;
    for (Camera* cam : Camera::allCameras()) {
        if (cam->Sees(lo, hi)) return true;
    }
    return false;
}

}  // namespace platform
