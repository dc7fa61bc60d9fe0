#include "presentation/HudPicker.h"

#include "platform/store/SaveStore.h"
#include "state/StatsHolder.h"

namespace soul {

using namespace platform;

void HudPicker::Awake() {
    instance = this;
}

void HudPicker::OnDestroy() {
    if (instance.get() == this) instance.reset();
}

void HudPicker::Start() {
    ChangeHud();
}

// The result indexes hudPresets, so these names must stay in the same order as that list.
int HudPicker::PresetOf(const std::string& hudType) {
    static const char* const kNames[] = {"buttons", "ambi", "shuffle", "cinematic"};
    for (int i = 0; i < 4; ++i) {
        if (hudType == kNames[i]) return i;
    }
    return -1;
}

void HudPicker::ChangeHud() {
    // A first start has stored no layout yet: the default one shows.
    const std::string hudType = SaveStore::Load<std::string>(
        "hudType", StatsHolder::kDefaultHudType, StatsHolder::kSettingsFile);
    // The chosen preset goes off too, so picking the current layout again switches it off and back
    // on.
    for (const Ref<GameObject>& preset : hudPresets) {
        if (preset) preset->SetActive(false);
    }
    const int shown = PresetOf(hudType);
    if (shown >= 0 && shown < static_cast<int>(hudPresets.size()) &&
        hudPresets[static_cast<size_t>(shown)])
        hudPresets[static_cast<size_t>(shown)]->SetActive(true);
    SetOpacity();
}

void HudPicker::SetOpacity() {
    alpha_ = StatsHolder::HudOpacityInRange(
        SaveStore::Load("hudOpacity", 1.0f, StatsHolder::kSettingsFile));
    for (const Ref<Text>& t : text) {
        if (t) t->color.a = alpha_;
    }
    for (const Ref<Image>& i : images) {
        if (i) i->color.a = alpha_;
    }
    for (const Ref<SpriteRenderer>& sr : sprites) {
        if (sr) sr->color.a = alpha_;
    }
}

void HudPicker::AddSprite(SpriteRenderer* sr) {
    if (!sr) return;
    // A sprite listed before Start shows at alpha 1 until SetOpacity reaches it.
    sprites.emplace_back(sr);
    sr->color.a = alpha_;
}

}  // namespace soul
