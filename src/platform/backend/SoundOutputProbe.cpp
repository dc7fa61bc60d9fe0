/*
 * Guesses from the environment, sound server sockets and ALSA device nodes whether sound can be
 * played, without opening a device. The first hit decides.
 */
#include "platform/backend/SoundOutputProbe.h"

#include <cstdlib>
#include <filesystem>
#include <string>

namespace platform {
namespace {

bool Set(const char* name) {
    const char* v = std::getenv(name);
    // A variable set to an empty string counts as unset.
    return v && *v;
}

}  // namespace

bool SoundOutputProbe::Found() {
    namespace fs = std::filesystem;
    if (Set("SDL_AUDIODRIVER") || Set("PULSE_SERVER")) return true;
    // Takes errors instead of exceptions: a missing /dev/snd simply gives an empty listing.
    std::error_code ec;
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime) {
        const fs::path dir(runtime);
        for (const char* socket : {"pulse/native", "pipewire-0"}) {
            if (fs::exists(dir / socket, ec)) return true;
        }
    }
    // ALSA names its playback devices pcmC<card>D<device>p.
    for (const auto& entry : fs::directory_iterator("/dev/snd", ec)) {
        const std::string name = entry.path().filename().string();
        // "pcmC0D0p" matches; the capture device "pcmC0D0c" does not.
        if (name.starts_with("pcmC") && name.ends_with("p")) return true;
    }
    return false;
}

}  // namespace platform
