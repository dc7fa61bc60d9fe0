#include "menus/ArcadeUnpause.h"

#include "menus/ArcadePause.h"

namespace soul {

void ArcadeUnpause::Messages(platform::MessageTable& t) {
    t.on("Unpause", &ArcadeUnpause::Unpause);
    t.on("PlayAngels", &ArcadeUnpause::PlayAngels);
}

void ArcadeUnpause::Unpause() {
    if (ArcadePause* p = ArcadePause::instance.get()) p->EndPause();
}

void ArcadeUnpause::PlayAngels() {
    if (ArcadePause* p = ArcadePause::instance.get()) p->PlayAngels();
}

}  // namespace soul
