#include "content/shop/ShopScene.h"

#include <algorithm>
#include <functional>
#include <sstream>
#include <string>

#include "content/UiLayout.h"
#include "content/shop/BarBricks.h"
#include "content/shop/BuyButtonLook.h"
#include "content/shop/LoadoutScreen.h"
#include "content/shop/PriceTag.h"
#include "content/shop/ShopArt.h"
#include "content/shop/ShopCatalog.h"
#include "content/shop/ShopGlow.h"
#include "content/shop/ShopTabMark.h"
#include "content/shop/SparkBurst.h"
#include "content/sound/SceneAudio.h"
#include "economy/ContinueFromShop.h"
#include "economy/EnterShop.h"
#include "economy/ShopManager.h"
#include "economy/TextPicker.h"
#include "economy/UniversalSidePanel.h"
#include "economy/UpgradeButton.h"
#include "economy/WeaponButton.h"
#include "platform/core/Core.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteFactory.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "presentation/CamSwitcher.h"
#include "state/DesignerTables.h"
#include "state/StatsHolder.h"

namespace soul {
namespace {

using namespace platform;
using Tab = ShopCatalog::Tab;

constexpr vec4 kNeon{0.3f, 0.95f, 1.0f, 1.0f};
constexpr vec4 kPink{1.0f, 0.3f, 0.75f, 1.0f};
constexpr vec4 kGold{1.0f, 0.84f, 0.35f, 1.0f};
constexpr vec4 kPlain{0.9f, 0.9f, 1.0f, 1.0f};
constexpr vec4 kDim{0.62f, 0.58f, 0.78f, 1.0f};
/// Above the HUD and the end cards it is opened from.
constexpr int kCanvasOrder = 70;
/// Far from the arena, so the shop's camera sees nothing of the fight behind the wall.
constexpr vec3 kShopCamPosition{5000.0f, 0.0f, -10.0f};

// Five cells of 206 with gaps of 18 take 5 * 206 + 4 * 18 = 1102 units, so a grid starting 80 from
// the left ends at 1182. The vertical gap is wider because the price hangs in it: 8 down plus 46
// high uses 54 of the 72.
constexpr vec2 kCell{206.0f, 230.0f};
constexpr vec2 kCellGap{18.0f, 72.0f};
constexpr vec2 kPanelSize{620.0f, 760.0f};
constexpr int kColumns = 5;
constexpr vec2 kGridTopLeft{80.0f, -300.0f};
constexpr float kBarWidth = 500.0f;
constexpr int kMostLevels = 8;

// Leaves the string to the caller, who sets it on the returned Text or hands that Text to a
// script. `position` runs from the `anchor` point of the parent to the `pivot` point of the label,
// so the souls count, with both at (1, 1), hangs from the canvas corner by its own top right
// corner.
Text& Label(Scene& s, Transform& parent, const char* name, vec2 anchor, vec2 pivot, vec2 position,
            vec2 size, int fontSize, vec4 color, bool bold, TextAnchor align) {
    GameObject& obj = s.CreateObject(name, &parent);
    PlaceRect(obj, anchor, pivot, position, size);
    auto& t = obj.AddComponent<Text>();
    t.fontSize = fontSize;
    t.color = color;
    t.fontStyle = bold ? FontStyle::Bold : FontStyle::Normal;
    t.alignment = align;
    return t;
}

/// A word wider than the label cannot wrap and would spill over the tile: the size steps
/// down until the widest word fits.
void FitWords(Text& label, float width) {
    constexpr int kSmallest = 12;
    const std::string all = label.text;
    auto widest = [&label, &all] {
        float w = 0.0f;
        std::istringstream words(all);
        std::string word;
        while (words >> word) {
            label.text = word;
            w = std::max(w, label.preferredSize().x);
        }
        return w;
    };
    while (label.fontSize > kSmallest && widest() > width) --label.fontSize;
    label.text = all;
}

Image& Picture(Scene& s, Transform& parent, const char* name, const Sprite* sprite, vec4 color,
               vec2 anchor, vec2 pivot, vec2 position, vec2 size) {
    GameObject& obj = s.CreateObject(name, &parent);
    PlaceRect(obj, anchor, pivot, position, size);
    auto& img = obj.AddComponent<Image>();
    // May be null: the side panel's icon has no item to show yet, and the bar's dividers need only
    // their colour.
    img.sprite = sprite;
    img.color = color;
    // Taps go past a picture to the button it decorates. The back wall turns this on again for
    // itself.
    img.raycastTarget = false;
    return img;
}

/// A framed button with a bold label, centred on `position` from `anchor`.
Button& FramedButton(Scene& s, Transform& parent, const std::string& label, vec2 anchor,
                     vec2 position, vec2 size, vec4 color, int fontSize,
                     std::function<void()> action) {
    GameObject& obj = s.CreateObject(label, &parent);
    PlaceRect(obj, anchor, vec2(0.5f), position, size);
    auto& frame = obj.AddComponent<Image>();
    frame.sprite = &shopart::Frame(size);
    // The frame is dimmed and made opaque while the label keeps the full colour: kPink's (1.0,
    // 0.3, 0.75) gives a frame of (0.8, 0.24, 0.6).
    frame.color = vec4(vec3(color) * 0.8f, 1.0f);
    auto& button = obj.AddComponent<Button>();
    button.targetGraphic = &frame;
    button.onClick.AddListener(std::move(action));
    Text& text = Label(s, obj.transform(), "Label", vec2(0.5f), vec2(0.5f), vec2(0.0f), size,
                       fontSize, color, true, TextAnchor::MiddleCenter);
    text.text = label;
    // Stretching replaces the fixed size given above, so the centred label follows the button's
    // own rectangle.
    text.GetComponent<RectTransform>()->StretchToParent();
    return button;
}

// From the shipped tables: the persistent state may not be awake while the scene is built.
const Sprite* IconOf(const ShopCatalog::Entry& e) {
    const DesignerTables& tables = DesignerTables::Shipped();
    // The tab decides which table can match, so a weapon and an upgrade of the same name cannot
    // take each other's icon.
    for (const auto& w : tables.weapons) {
        if (e.tab == Tab::Weapons && w.name == e.name)
            return SpriteLibrary::Get().Find(StatsHolder::WeaponIconKey(w.icon));
    }
    for (const auto& u : tables.upgrades) {
        if (e.tab != Tab::Weapons && u.name == e.name)
            return SpriteLibrary::Get().Find(StatsHolder::UpgradeIconKey(u.icon));
    }
    // No row has that name: the button is still built, with an icon that has no sprite.
    return nullptr;
}

UpgradeButton& ItemButton(Scene& s, Transform& tab, const ShopCatalog::Entry& e, int index,
                          ShopManager& shop) {
    const int col = index % kColumns, row = index / kColumns;
    const vec2 at = kGridTopLeft + vec2(static_cast<float>(col) * (kCell.x + kCellGap.x),
                                        -static_cast<float>(row) * (kCell.y + kCellGap.y));
    GameObject& obj = s.CreateObject(e.title, &tab);
    PlaceRect(obj, vec2(0, 1), vec2(0, 1), at, kCell);
    auto& brick = obj.AddComponent<Image>();
    brick.sprite = shop.bg_bricks[0];
    auto& press = obj.AddComponent<Button>();
    press.targetGraphic = &brick;

    Image& icon = Picture(s, obj.transform(), "Icon", IconOf(e), vec4(1.0f), vec2(0.5f, 1.0f),
                          vec2(0.5f, 1.0f), vec2(0.0f, -18.0f), vec2(140.0f));
    Text& title =
        Label(s, obj.transform(), "Name", vec2(0.5f, 0.0f), vec2(0.5f, 0.0f), vec2(0.0f, 14.0f),
              vec2(kCell.x - 20.0f, 62.0f), 24, kPlain, true, TextAnchor::MiddleCenter);
    title.text = e.title;
    FitWords(title, kCell.x - 20.0f);
    Text& price =
        Label(s, obj.transform(), "Price", vec2(0.5f, 0.0f), vec2(0.5f, 1.0f), vec2(0.0f, -8.0f),
              vec2(kCell.x + 20.0f, 46.0f), 32, kGold, true, TextAnchor::MiddleCenter);
    GameObject& warn = s.CreateObject("Affordable", &obj.transform());
    PlaceRect(warn, vec2(1.0f), vec2(0.5f), vec2(-16.0f, -16.0f), vec2(64.0f));
    auto& spark = warn.AddComponent<Image>();
    spark.sprite = &shopart::Spark();
    spark.color = kGold;
    spark.raycastTarget = false;
    auto& breathe = warn.AddComponent<ShopGlow>();
    breathe.image = &spark;
    breathe.phase = static_cast<float>(index) * 0.13f;

    UpgradeButton& b = e.tab == Tab::Weapons ? obj.AddComponent<WeaponButton>()
                                             : obj.AddComponent<UpgradeButton>();
    b.upgradeName = e.name;
    b.title = e.title;
    b.description = e.description;
    b.bg_Image = &brick;
    b.panelImage = &brick;
    b.affordableWarn = &warn;
    b.myRend = &icon;
    auto& tag = obj.AddComponent<PriceTag>();
    tag.button = &b;
    tag.text = &price;
    Ref<UpgradeButton> ref(b);
    press.onClick.AddListener([ref] {
        if (UpgradeButton* button = ref.get()) button->Clicked();
    });
    return b;
}

// The upper parts are placed by distance from the panel's top: icon 30 to 220, title 215 to 281,
// description 290 to 400, bar 407 to 453, next level from 468. Price and BUY are measured from the
// bottom instead. Nothing flows, so making one part taller means moving those after it by hand.
void SidePanel(Scene& s, Transform& root, ShopManager& shop) {
    // Shows until the panel opens over it.
    Label(s, root, "Hint", vec2(1.0f, 0.0f), vec2(1.0f, 0.0f), vec2(-70.0f, 170.0f), kPanelSize, 36,
          kDim, true, TextAnchor::MiddleCenter)
        .text = "TAP AN ITEM TO SEE IT UP CLOSE";
    GameObject& panel = s.CreateObject("SidePanel", &root);
    PlaceRect(panel, vec2(1.0f, 0.0f), vec2(1.0f, 0.0f), vec2(-70.0f, 170.0f), kPanelSize);
    auto& frame = panel.AddComponent<Image>();
    frame.sprite = &shopart::Frame(kPanelSize);
    frame.color = vec4(0.45f, 0.85f, 1.0f, 1.0f);
    auto& usp = panel.AddComponent<UniversalSidePanel>();
    Transform& p = panel.transform();
    usp.upgradeRend = &Picture(s, p, "Icon", nullptr, vec4(1.0f), vec2(0.5f, 1.0f),
                               vec2(0.5f, 1.0f), vec2(0.0f, -30.0f), vec2(190.0f));
    usp.titleText = &Label(s, p, "Title", vec2(0.5f, 1.0f), vec2(0.5f, 1.0f), vec2(0.0f, -215.0f),
                           vec2(580.0f, 66.0f), 50, kNeon, true, TextAnchor::MiddleCenter);
    usp.descriptionText =
        &Label(s, p, "Description", vec2(0.5f, 1.0f), vec2(0.5f, 1.0f), vec2(0.0f, -290.0f),
               vec2(540.0f, 110.0f), 30, kPlain, false, TextAnchor::UpperCenter);

    GameObject& bar = s.CreateObject("Bar", &p);
    PlaceRect(bar, vec2(0.5f, 1.0f), vec2(0.5f), vec2(0.0f, -430.0f),
              vec2(kBarWidth + 16.0f, 46.0f));
    auto& barFrame = bar.AddComponent<Image>();
    barFrame.sprite = &shopart::Frame(vec2(kBarWidth + 16.0f, 46.0f));
    barFrame.color = vec4(0.5f, 0.45f, 0.7f, 1.0f);
    barFrame.raycastTarget = false;
    // The bar is 16 wider than the fill, which leaves 8 of frame at each end. The pivot is on the
    // fill's left edge, so scaling it in x grows it rightwards from a fixed start.
    Image& fill = Picture(s, bar.transform(), "Fill", &shopart::BarFill(), kPink, vec2(0.0f, 0.5f),
                          vec2(0.0f, 0.5f), vec2(8.0f, 0.0f), vec2(kBarWidth, 30.0f));
    usp.upgradeBar = &fill.transform();
    auto& bricks = bar.AddComponent<BarBricks>();
    bricks.panel = &usp;
    bricks.width = kBarWidth;
    // Eight levels need seven dividers. They are all made at the bar's centre, after the fill so
    // that they lie over it, and BarBricks gets their rectangles along with the bar's width.
    for (int i = 0; i < kMostLevels - 1; ++i) {
        Image& gap = Picture(s, bar.transform(), "Gap", nullptr, vec4(0.05f, 0.02f, 0.1f, 1.0f),
                             vec2(0.5f), vec2(0.5f), vec2(0.0f), vec2(8.0f, 34.0f));
        bricks.gaps.push_back(gap.GetComponent<RectTransform>());
    }

    usp.nextText = &Label(s, p, "Next", vec2(0.5f, 1.0f), vec2(0.5f, 1.0f), vec2(0.0f, -468.0f),
                          vec2(560.0f, 110.0f), 28, kNeon, false, TextAnchor::UpperCenter);
    usp.priceText = &Label(s, p, "Price", vec2(0.5f, 0.0f), vec2(0.5f, 0.0f), vec2(0.0f, 128.0f),
                           vec2(560.0f, 60.0f), 44, kGold, true, TextAnchor::MiddleCenter);
    Ref<UniversalSidePanel> ref(usp);
    // BUY is centred 70 above the panel's bottom and is 84 high, so it covers 28 to 112 and stays
    // clear of the price, which starts at 128.
    Button& buy = FramedButton(s, p, "BUY", vec2(0.5f, 0.0f), vec2(0.0f, 70.0f),
                               vec2(300.0f, 84.0f), kPink, 46, [ref] {
                                   if (UniversalSidePanel* side = ref.get()) side->Upgrade();
                               });
    auto& look = buy.gameObject().AddComponent<BuyButtonLook>();
    look.panel = &usp;
    look.frame = buy.gameObject().GetComponent<Image>();
    // This finds the label that FramedButton made, the one Text under the button.
    look.label = buy.gameObject().GetComponentInChildren<Text>(true);

    // Two bursts over the icon, used in turn, so quick purchases each get their own.
    for (const char* name : {"Sparks", "Sparks2"}) {
        GameObject& burst = s.CreateObject(name, &p);
        // This is the icon's centre: its top is 30 down and it is 190 high, so 30 + 95 = 125.
        PlaceRect(burst, vec2(0.5f, 1.0f), vec2(0.5f), vec2(0.0f, -125.0f), vec2(10.0f));
        burst.AddComponent<SparkBurst>().colours = {kGold, kNeon, kPink};
        // Left off, because switching a burst on is what fires it. The assignment that follows
        // fills `sparks` on the first pass and, finding it set, `sparks2` on the second.
        burst.SetActive(false);
        (shop.sparks ? shop.sparks2 : shop.sparks) = &burst;
    }
    shop.USP = &panel;
    shop.USP_script = &usp;
    panel.SetActive(false);  // until an item is chosen
}

// What differs from tab to tab, kept as data. The member pointers name the ShopManager fields that
// a tab fills, so one loop in Tabs serves them all.
struct TabSpec {
    Tab tab;
    const char* label;
    std::vector<Ref<UpgradeButton>> ShopManager::*buttons;
    Ref<GameObject> ShopManager::*indicator;
};

void Tabs(Scene& s, Transform& root, ShopManager& shop) {
    const TabSpec specs[] = {
        {Tab::Weapons, "WEAPONS", &ShopManager::weaponButtons, &ShopManager::weaponIndic},
        {Tab::Passives, "PASSIVES", &ShopManager::passiveButtons, &ShopManager::passiveIndic},
        {Tab::Collectables, "COLLECTABLES", &ShopManager::collectibleButtons,
         &ShopManager::collectibleIndic},
    };
    for (size_t i = 0; i < std::size(specs); ++i) {
        const TabSpec& spec = specs[i];
        GameObject& panel = s.CreateObject(std::string(spec.label) + " Panel", &root);
        panel.AddComponent<RectTransform>().StretchToParent();
        int index = 0;
        for (const ShopCatalog::Entry& e : ShopCatalog::Entries()) {
            if (e.tab != spec.tab) continue;
            UpgradeButton& b = ItemButton(s, panel.transform(), e, index++, shop);
            (shop.*spec.buttons).push_back(&b);
            shop.upgradeButtons.push_back(&b);
        }
        Ref<ShopManager> shopRef(shop);
        Ref<GameObject> panelRef(panel);
        const vec2 at(80.0f + 170.0f + static_cast<float>(i) * 370.0f, -205.0f);
        // What the side panel shows belongs to the tab left behind.
        Button& tabButton = FramedButton(s, root, spec.label, vec2(0.0f, 1.0f), at,
                                         vec2(340.0f, 80.0f), kNeon, 34, [shopRef, panelRef] {
                                             ShopManager* m = shopRef.get();
                                             if (!m) return;
                                             m->switchPanel(panelRef.get());
                                             if (m->USP) m->USP->SetActive(false);
                                         });
        GameObject& selected = s.CreateObject("Selected", &tabButton.transform());
        PlaceRect(selected, vec2(0.5f, 0.0f), vec2(0.5f), vec2(0.0f, -14.0f), vec2(280.0f, 8.0f));
        auto& underline = selected.AddComponent<Image>();
        underline.color = kNeon;
        underline.raycastTarget = false;
        auto& tabMark = tabButton.gameObject().AddComponent<ShopTabMark>();
        tabMark.panel = &panel;
        tabMark.mark = &selected;
        tabMark.label = tabButton.gameObject().GetComponentInChildren<Text>(true);
        tabMark.onColor = kNeon;
        tabMark.offColor = kDim * vec4(0.8f, 0.8f, 0.8f, 1.0f);
        GameObject& mark = s.CreateObject("Affordable", &tabButton.transform());
        PlaceRect(mark, vec2(1.0f), vec2(0.5f), vec2(-14.0f, -12.0f), vec2(72.0f));
        auto& glow = mark.AddComponent<Image>();
        glow.sprite = &shopart::Spark();
        glow.color = kPink;
        glow.raycastTarget = false;
        mark.AddComponent<ShopGlow>().image = &glow;
        shop.*spec.indicator = &mark;
        if (spec.tab == Tab::Weapons) shop.activeItemPanel = &panel;
        if (spec.tab == Tab::Passives) shop.passivePanel = &panel;
        if (spec.tab == Tab::Collectables) shop.collectablePanel = &panel;
    }
}

void Shopkeeper(Scene& s, Transform& root) {
    GameObject& box = s.CreateObject("Shopkeeper", &root);
    const vec2 size(1100.0f, 110.0f);
    PlaceRect(box, vec2(0.0f), vec2(0.0f), vec2(80.0f, 50.0f), size);
    auto& frame = box.AddComponent<Image>();
    frame.sprite = &shopart::Frame(size);
    frame.color = vec4(0.6f, 0.3f, 0.7f, 1.0f);
    frame.raycastTarget = false;
    Label(s, box.transform(), "Who", vec2(0.0f, 0.5f), vec2(0.0f, 0.5f), vec2(24.0f, 0.0f),
          vec2(180.0f, 60.0f), 28, kDim, true, TextAnchor::MiddleLeft)
        .text = "KEEPER";
    Text& line =
        Label(s, box.transform(), "Line", vec2(0.0f, 0.5f), vec2(0.0f, 0.5f), vec2(190.0f, 0.0f),
              vec2(870.0f, 96.0f), 32, kPink, false, TextAnchor::MiddleLeft);
    // The line's Text is left empty here; the picker holds it together with the keeper's lines.
    auto& picker = box.AddComponent<TextPicker>();
    picker.textFields = ShopCatalog::ShopkeeperLines();
    picker.text = &line;
}

GameObject& BuildWorkshop(Scene& s, ShopManager*& managerOut) {
    GameObject& root = s.CreateObject("Shop");
    root.SetActive(false);  // until the way in shows it
    auto& canvas = root.AddComponent<Canvas>();
    canvas.sortingOrder = kCanvasOrder;
    Transform& r = root.transform();
    auto& wall = Picture(s, r, "BackWall", &shopart::BackWall(), vec4(1.0f), vec2(0.5f), vec2(0.5f),
                         vec2(0.0f), vec2(0.0f));
    wall.GetComponent<RectTransform>()->StretchToParent();
    wall.raycastTarget = true;  // the fight behind it takes no touches

    auto& shop = root.AddComponent<ShopManager>();
    for (int i = 0; i < 3; ++i) shop.bg_bricks[static_cast<size_t>(i)] = &shopart::Brick(i);

    Label(s, r, "Heading", vec2(0.0f, 1.0f), vec2(0.0f, 1.0f), vec2(80.0f, -40.0f),
          vec2(900.0f, 100.0f), 80, kNeon, true, TextAnchor::MiddleLeft)
        .text = "THE WORKSHOP";
    shop.soulstext = &Label(s, r, "Souls", vec2(1.0f), vec2(1.0f), vec2(-70.0f, -48.0f),
                            vec2(900.0f, 80.0f), 50, kGold, true, TextAnchor::MiddleRight);

    Tabs(s, r, shop);
    SidePanel(s, r, shop);
    Shopkeeper(s, r);
    GameObject& leave = s.CreateObject("Continue", &r);
    auto& cont = leave.AddComponent<ContinueFromShop>();
    Ref<ContinueFromShop> contRef(cont);
    // The way out passes the loadout, where what was bought can be put in a slot.
    Ref<GameObject> loadoutRef(AddLoadout(s, cont));
    FramedButton(s, leave.transform(), "CONTINUE", vec2(1.0f, 0.0f), vec2(-380.0f, 90.0f),
                 vec2(620.0f, 96.0f), kGold, 46, [contRef, loadoutRef] {
                     if (GameObject* l = loadoutRef.get()) {
                         l->SetActive(true);
                     } else if (ContinueFromShop* c = contRef.get()) {
                         c->Continue();
                     }
                 });
    leave.AddComponent<RectTransform>().StretchToParent();
    managerOut = &shop;
    return root;
}

}  // namespace

ShopParts AddShop(Scene& scene, Camera* mainCam, GameObject* bfConsole) {
    // A StatsHolder that is already there is kept, along with what it holds. A new one is made
    // before the workshop, so its object exists ahead of the ShopManager.
    if (!StatsHolder::instance) scene.CreateObject("StatsHolder").AddComponent<StatsHolder>();
    ShopManager* manager = nullptr;
    GameObject& root = BuildWorkshop(scene, manager);

    GameObject& camObj = scene.CreateObject("Shop Camera");
    camObj.transform().SetPosition(kShopCamPosition);
    auto& shopCam = camObj.AddComponent<Camera>();
    shopCam.backgroundColor = vec4(0.02f, 0.012f, 0.05f, 1.0f);
    shopCam.depth = 10.0f;
    // Off for now: the switcher below holds both cameras, and until the shop opens the fight's
    // camera is the one to draw.
    shopCam.SetEnabled(false);

    GameObject& way = scene.CreateObject("EnterShop");
    auto& switcher = way.AddComponent<CamSwitcher>();
    switcher.mainCam = mainCam;
    switcher.shopCam = &shopCam;
    switcher.shop = &root;
    switcher.bfConsole = bfConsole;
    auto& enter = way.AddComponent<EnterShop>();
    return {root, shopCam, *manager, enter};
}

// Does by hand what the way in does in a game scene. AddShop returns with the root hidden and the
// camera disabled, so both have to be switched on here.
void BuildShopScene(Scene& scene) {
    AddSoundPlayer(scene);
    ShopParts parts = AddShop(scene, nullptr, nullptr);
    // No fight to switch away from: the shop is all there is.
    parts.root.SetActive(true);
    parts.shopCam.SetEnabled(true);
}

}  // namespace soul
