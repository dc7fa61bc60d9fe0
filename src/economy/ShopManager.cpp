#include "economy/ShopManager.h"

#include <algorithm>

#include "economy/ShopItem.h"
#include "platform/store/SaveStore.h"
#include "presentation/AudioManager.h"
#include "state/StatsHolder.h"

namespace soul {
namespace {

void PlaySound(const char* name) {
    if (AudioManager* audio = AudioManager::instance.get()) audio->Play(name);
}

}  // namespace

void ShopManager::Awake() {
    instance = this;
}

void ShopManager::OnDestroy() {
    if (instance.get() == this) instance.reset();
}

// Buttons are drawn before the marks because an undrawn price is 0 and would look affordable. The
// two panels are hidden last, since RedrawButtons skips buttons that are not active.
void ShopManager::Start() {
    UpdateSoulsText();
    RedrawButtons();
    SetAllIndicators();
    if (passivePanel) passivePanel->SetActive(false);
    if (collectablePanel) collectablePanel->SetActive(false);
}

void ShopManager::switchPanel(platform::GameObject* Panel) {
    PlaySound("kick");
    if (activeItemPanel) activeItemPanel->SetActive(false);
    if (Panel) Panel->SetActive(true);
    activeItemPanel = Panel;
    // Comes after the panel is shown, as buttons on a hidden panel are skipped.
    RedrawButtons();
}

void ShopManager::OpenSidePanel(const std::string& name, const std::string& title,
                                const std::string& description, const platform::Sprite* sprite,
                                bool weapon) {
    PlaySound("kick");
    if (USP) {
        // Off and on again, so its opening plays once more.
        USP->SetActive(false);
        USP->SetActive(true);
    }
    if (USP_script) USP_script->WriteToPanel(name, title, description, sprite, weapon);
    RedrawButtons();
}

void ShopManager::UpdateSoulsText() {
    if (soulstext)
        soulstext->text = std::to_string(StatsHolder::instance->soulsBanked) + " Souls Remaining";
}

void ShopManager::RedrawButtons() {
    for (const auto& b : upgradeButtons) {
        if (b && b->isActiveAndEnabled()) b->Draw();
    }
}

// Lights the mark when the cheapest button is within reach: prices 300 and 500 with 350 souls give
// 300 and a lit mark. The lowest price is returned even when there is no mark to set.
int ShopManager::ShowIndicator(const std::vector<platform::Ref<UpgradeButton>>& tab,
                               const platform::Ref<platform::GameObject>& indic, int souls) {
    int lowest = kNoButtonsPrice;
    for (const auto& b : tab) {
        if (b) lowest = std::min(lowest, b->price);
    }
    if (indic) indic->SetActive(souls >= lowest);
    return lowest;
}

void ShopManager::SetAllIndicators() {
    StatsHolder& stats = *StatsHolder::instance;
    const int souls = stats.soulsBanked;
    lowestW = ShowIndicator(weaponButtons, weaponIndic, souls);
    lowestP = ShowIndicator(passiveButtons, passiveIndic, souls);
    lowestC = ShowIndicator(collectibleButtons, collectibleIndic, souls);
    stats.lowestPrice = std::min({lowestW, lowestP, lowestC});
}

void ShopManager::RedrawPanels() {
    for (const auto& p : upgradePanels) {
        if (p && p->isActiveAndEnabled()) p->DrawPanel();
    }
}

// A purchase made while the first sparks are still active switches on the second set instead.
void ShopManager::UpgradeEffects() {
    if (sparks && sparks->activeSelf()) {
        if (sparks2) sparks2->SetActive(true);
    } else if (sparks) {
        sparks->SetActive(true);
    }
    PlaySound("workshop");
}

void ShopManager::LoadGame() {
    platform::SceneManager::LoadScene(kEndlessScene);
}

// Charges exactly the price passed in, so the caller must supply that of the item's next level. A
// refusal changes nothing; souls equal to the price are enough, so 300 souls buy a 300 item and
// leave 0.
bool ShopManager::Buy(ShopItem& item, int price) {
    StatsHolder& stats = *StatsHolder::instance;
    if (item.FullyUpgraded() || stats.soulsBanked < price) return false;
    UpgradeEffects();
    stats.soulsBanked -= price;
    item.RaiseLevel();
    // Souls and level are both changed before the save, so it never records one without the other.
    stats.Save();
    platform::SaveStore::Flush();
    UpdateSoulsText();
    RedrawButtons();
    return true;
}

}  // namespace soul
