/*
 * Holds process-wide application state: a quit flag that Quit() only raises for others to poll,
 * and one replaceable URL opener. OpenURL filters the address first, then hands it to the opener
 * or, with none installed, logs it and reports success. Reset() drops the opener and leaves the
 * folder paths alone.
 */
#include "platform/core/Application.h"

#include "platform/core/Debug.h"

namespace platform {
namespace {

bool g_quit = false;
std::function<bool(const std::string&)> g_opener;

bool IsWebAddress(const std::string& url) {
    auto starts = [&](const char* p) { return url.rfind(p, 0) == 0; };
    if (!starts("http://") && !starts("https://")) return false;
    for (char c : url) {
        // The cast keeps UTF-8 bytes from 0x80 up from comparing as negative where char is signed.
        if (static_cast<unsigned char>(c) < 0x21 || c == '"' || c == '\'' || c == '\\')
            return false;
    }
    return true;
}

}  // namespace

void Application::Quit() {
    g_quit = true;
}
bool Application::quitRequested() {
    return g_quit;
}

bool Application::OpenURL(const std::string& url) {
    if (!IsWebAddress(url)) {
        Debug::LogWarning("refusing to open '" + url + "': only http and https addresses open");
        return false;
    }
    if (!g_opener) {
        Debug::Log("open " + url);
        return true;
    }
    return g_opener(url);
}

void Application::SetUrlOpener(std::function<bool(const std::string&)> opener) {
    g_opener = std::move(opener);
}

void Application::Reset() {
    g_quit = false;
    g_opener = nullptr;
    isFocused = true;
    isHeadless = true;
}

}  // namespace platform
