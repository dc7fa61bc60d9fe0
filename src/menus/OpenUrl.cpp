#include "menus/OpenUrl.h"

#include "platform/core/Core.h"
#include "platform/ui/Text.h"

namespace soul {

namespace {

/// The address as a person types it.
std::string Typed(const std::string& url) {
    for (const char* scheme : {"https://", "http://"}) {
        const std::string s(scheme);
        if (url.rfind(s, 0) == 0) return url.substr(s.size());
    }
    return url;
}

}  // namespace

bool OpenUrl::OpenWebsite(const std::string& url) {
    const bool opened = platform::Application::OpenURL(url);
    if (note) {
        note->text = opened ? "Opening your browser..." : "No browser opened: visit " + Typed(url);
        note->gameObject().SetActive(true);
        noteLeft_ = kNoteSeconds;
    }
    return opened;
}

void OpenUrl::Update() {
    if (noteLeft_ <= 0.0f) return;
    noteLeft_ -= platform::Time::unscaledDeltaTime;
    if (noteLeft_ <= 0.0f && note) note->gameObject().SetActive(false);
}

}  // namespace soul
