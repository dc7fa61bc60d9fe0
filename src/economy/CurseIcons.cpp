#include "economy/CurseIcons.h"

#include "platform/render/SpriteLibrary.h"

namespace soul {

using namespace platform;

void CurseIcons::Start() {
    for (curseSlot& s : slots) s.filled = false;
    FillSlots();
}

void CurseIcons::OnEnable() {
    instance = this;
    PerkIconSink::current = this;
    FillSlots();
}

void CurseIcons::OnDisable() {
    if (PerkIconSink::current == this) PerkIconSink::current = nullptr;
}

void CurseIcons::OnDestroy() {
    if (PerkIconSink::current == this) PerkIconSink::current = nullptr;
    if (instance.get() == this) instance.reset();
}

void CurseIcons::FillSlots() {
    const PerkManager* registry = PerkManager::instance.get();
    if (registry) {
        size_t i = 0;
        for (const PerkManager::Perk& perk : registry->perks) {
            // More curses than slots is a content fault found at start-up; here the bar
            // simply ends.
            if (i >= slots.size()) break;
            curseSlot& slot = slots[i];
            if (perk.enabled) {
                slot.filled = true;
                slot.curseName = perk.perkName;
                if (Image* img = slot.curseImage.get())
                    img->sprite = SpriteLibrary::Get().Find(perk.perkSprite);
                ++i;
            } else {
                slot.filled = false;
                slot.curseName.clear();
            }
        }
    }
    for (curseSlot& slot : slots) {
        if (Animator* a = slot.anim.get()) a->gameObject().SetActive(slot.filled);
    }
}

void CurseIcons::SendTrigger(const std::string& curseName, const std::string& trigger) {
    for (curseSlot& slot : slots) {
        if (slot.filled && slot.curseName == curseName) {
            if (Animator* a = slot.anim.get()) a->SetTrigger(trigger);
        }
    }
}

}  // namespace soul
