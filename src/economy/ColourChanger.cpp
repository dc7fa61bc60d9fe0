#include "economy/ColourChanger.h"

namespace soul {

using namespace platform;

void ColourChanger::SetWeapon() {
    Paint("CHOOSE A WEAPON", weapon, weapon2);
}

void ColourChanger::SetUpgrade() {
    Paint("CHOOSE AN UPGRADE", upgrade, upgrade2);
}

void ColourChanger::SetCurse() {
    Paint("CHOOSE A CURSE", curse, curse2);
}

void ColourChanger::Paint(const char* title, vec4 main, vec4 second) {
    if (Text* h = heading.get()) {
        h->text = title;
        h->color = main;
    }
    for (const Ref<Text>& t : upgradeNames)
        if (t) t->color = main;
    for (const Ref<Image>& i : images)
        if (i) i->color = main;
    for (const Ref<Text>& t : upgradeDescriptions)
        if (t) t->color = second;
}

}  // namespace soul
