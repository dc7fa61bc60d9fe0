/*
 * Keeps one process-wide ordered list of layer names, where a name's position is its drawing
 * index, and a counter that goes up when a name is put in or the list is reset.
 */
#include "platform/render/SortingLayers.h"

#include <algorithm>

namespace platform {
namespace {

int g_version = 0;

std::vector<std::string>& Layers() {
    static std::vector<std::string> layers;
    // Empty means first use or a Reset just before, so the starting layers are filled in here.
    if (layers.empty()) {
        layers = {"Background", "Default", "Foreground", "FinalBoss1", "FinalBoss2", "UI"};
    }
    return layers;
}

}  // namespace

int SortingLayers::IndexOf(const std::string& name) {
    const auto& l = Layers();
    auto it = std::find(l.begin(), l.end(), name);
    return it == l.end() ? -1 : static_cast<int>(it - l.begin());
}

int SortingLayers::Add(const std::string& name) {
    if (int i = IndexOf(name); i >= 0) return i;
    Layers().push_back(name);
    ++g_version;
    return static_cast<int>(Layers().size()) - 1;
}

int SortingLayers::Insert(const std::string& name, const std::string& before) {
    if (int i = IndexOf(name); i >= 0) return i;
    const int at = IndexOf(before);
    if (at < 0) return Add(name);
    // Layers from `at` up move one place: inserting before "Default" returns 1 and pushes Default
    // to 2.
    Layers().insert(Layers().begin() + at, name);
    ++g_version;
    return at;
}

const std::vector<std::string>& SortingLayers::names() {
    return Layers();
}

void SortingLayers::Reset() {
    Layers().clear();
    ++g_version;
}

int SortingLayers::version() {
    return g_version;
}

}  // namespace platform
