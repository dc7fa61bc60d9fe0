#include "content/shop/LoadoutScreen.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <sstream>
#include <string>

#include "content/UiLayout.h"
#include "content/shop/ShopArt.h"
#include "content/shop/ShopCatalog.h"
#include "economy/ContinueFromShop.h"
#include "economy/WeaponIcon.h"
#include "economy/WeaponSelector.h"
#include "economy/WeaponSlot.h"
#include "platform/core/Core.h"
#include "platform/render/SpriteFactory.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "state/DesignerTables.h"
#include "state/StatsHolder.h"

namespace soul {
namespace {

using namespace platform;

/// Over the workshop it is reached from.
constexpr int kCanvasOrder = 75;
constexpr int kSlots = 4;
constexpr vec2 kSlotSize{250.0f, 250.0f};
constexpr float kSlotGap = 60.0f;
constexpr vec2 kIconSize{220.0f, 250.0f};
constexpr int kIconColumns = 5;
constexpr vec4 kNeon{0.3f, 0.95f, 1.0f, 1.0f};
constexpr vec4 kPink{1.0f, 0.3f, 0.75f, 1.0f};
constexpr vec4 kGold{1.0f, 0.84f, 0.35f, 1.0f};
constexpr vec4 kPlain{0.88f, 0.88f, 0.98f, 1.0f};
constexpr vec4 kDim{0.62f, 0.58f, 0.78f, 1.0f};

Text& Label(Scene& s, Transform& parent, const char* name, const std::string& str, vec2 position,
            vec2 size, int fontSize, vec4 color, bool bold) {
    GameObject& obj = s.CreateObject(name, &parent);
    PlaceRect(obj, position, size);
    return AddText(obj, str, fontSize, color, bold);
}

Button& FramedButton(Scene& s, Transform& parent, const std::string& label, vec2 position,
                     vec2 size, vec4 color, std::function<void()> action) {
    GameObject& obj = s.CreateObject(label, &parent);
    PlaceRect(obj, position, size);
    auto& back = obj.AddComponent<Image>();
    back.sprite = &SpriteFactory::White();
    back.color = vec4(vec3(color) * 0.18f, 0.92f);
    GameObject& frameObj = s.CreateObject("Frame", &obj.transform());
    frameObj.AddComponent<RectTransform>().StretchToParent();
    auto& frame = frameObj.AddComponent<Image>();
    frame.sprite = &shopart::Frame(size);
    frame.color = color;
    frame.raycastTarget = false;
    auto& button = obj.AddComponent<Button>();
    button.targetGraphic = &back;
    button.onClick.AddListener(std::move(action));
    Label(s, obj.transform(), "Label", label, vec2(0.0f), size, 44, color, true)
        .GetComponent<RectTransform>()
        ->StretchToParent();
    return button;
}

/// A picture with a frame, inside `obj` at its top, and a name under it.
Image& Tile(Scene& s, GameObject& obj, vec2 size, vec4 color, const std::string& name) {
    auto& back = obj.AddComponent<Image>();
    back.sprite = &SpriteFactory::White();
    back.color = vec4(0.05f, 0.03f, 0.1f, 0.94f);
    GameObject& frameObj = s.CreateObject("Frame", &obj.transform());
    frameObj.AddComponent<RectTransform>().StretchToParent();
    auto& frame = frameObj.AddComponent<Image>();
    frame.sprite = &shopart::Frame(size);
    frame.color = color;
    frame.raycastTarget = false;
    GameObject& picObj = s.CreateObject("Picture", &obj.transform());
    PlaceRect(picObj, vec2(0.0f, 20.0f), vec2(size.x * 0.62f, size.x * 0.62f));
    auto& pic = picObj.AddComponent<Image>();
    pic.raycastTarget = false;
    if (!name.empty()) {
        Text& label = Label(s, obj.transform(), "Name", name, vec2(0.0f, -size.y * 0.5f + 30.0f),
                            vec2(size.x - 16.0f, 44.0f), 28, kPlain, true);
        // A word too long to wrap steps the name down in size rather than spilling over.
        const auto widest = [&label, &name] {
            float w = 0.0f;
            std::istringstream words(name);
            for (std::string word; words >> word;) {
                label.text = word;
                w = std::max(w, label.preferredSize().x);
            }
            label.text = name;
            return w;
        };
        while (label.fontSize > 14 && widest() > size.x - 16.0f) --label.fontSize;
    }
    auto& button = obj.AddComponent<Button>();
    button.targetGraphic = &back;
    return pic;
}

std::string Upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

/// The name the workshop sells the weapon under.
std::string TitleOf(const std::string& weapon) {
    for (const ShopCatalog::Entry& e : ShopCatalog::Entries())
        if (e.tab == ShopCatalog::Tab::Weapons && e.name == weapon) return e.title;
    return Upper(weapon);
}

GameObject& BuildOffer(Scene& s, Transform& root, WeaponSelector*& out) {
    GameObject& offer = s.CreateObject("WeaponSelector", &root);
    offer.AddComponent<RectTransform>().StretchToParent();
    auto& dim = offer.AddComponent<Image>();
    dim.sprite = &SpriteFactory::White();
    dim.color = vec4(0.01f, 0.0f, 0.04f, 0.9f);
    dim.raycastTarget = true;
    Transform& o = offer.transform();
    Label(s, o, "Heading", "CHOOSE A WEAPON FOR THIS SLOT", vec2(0.0f, 400.0f),
          vec2(1600.0f, 100.0f), 64, kNeon, true);
    auto& selector = offer.AddComponent<WeaponSelector>();
    // The state wakes after this builder when the game starts in the workshop; its weapons
    // are the designer table's, in the table's order, either way.
    const StatsHolder* holder = StatsHolder::instance.get();
    const std::vector<StatsHolder::weaponReference>& weapons =
        holder && !holder->weaponRefs.empty() ? holder->weaponRefs
                                              : DesignerTables::Shipped().weapons;
    const size_t count = weapons.size();
    const vec2 step(kIconSize.x + 40.0f, kIconSize.y + 40.0f);
    for (size_t i = 0; i < count; ++i) {
        const int col = static_cast<int>(i) % kIconColumns;
        const int rowIndex = static_cast<int>(i) / kIconColumns;
        const vec2 at((static_cast<float>(col) - (kIconColumns - 1) / 2.0f) * step.x,
                      160.0f - static_cast<float>(rowIndex) * step.y);
        GameObject& place = s.CreateObject("Place " + std::to_string(i), &o);
        PlaceRect(place, at, kIconSize);
        selector.iconPlaces.emplace_back(place);
    }
    for (size_t i = 0; i < count; ++i) {
        const StatsHolder::weaponReference& w = weapons[i];
        GameObject& obj = s.CreateObject("Offer " + Upper(w.name), &o);
        PlaceRect(obj, vec2(0.0f), kIconSize);
        const Sprite* picture = SpriteLibrary::Get().Find(StatsHolder::WeaponIconKey(w.icon));
        Tile(s, obj, kIconSize, kPink, TitleOf(w.name)).sprite = picture;
        auto& icon = obj.AddComponent<WeaponIcon>();
        icon.weaponName = w.name;
        icon.myImage = picture;
        Ref<WeaponIcon> ref(icon);
        obj.GetComponent<Button>()->onClick.AddListener([ref] {
            if (WeaponIcon* ic = ref.get()) ic->AddWeapon();
        });
        selector.icons.emplace_back(icon);
    }
    Ref<WeaponSelector> sel(selector);
    FramedButton(s, o, "EMPTY SLOT", vec2(-330.0f, -420.0f), vec2(520.0f, 100.0f), kPink, [sel] {
        if (WeaponSelector* x = sel.get()) x->Unequip();
    });
    FramedButton(s, o, "BACK", vec2(330.0f, -420.0f), vec2(520.0f, 100.0f), kPlain, [sel] {
        if (WeaponSelector* x = sel.get()) x->Close();
    });
    out = &selector;
    return offer;
}

}  // namespace

GameObject& AddLoadout(Scene& s, ContinueFromShop& wayOut) {
    GameObject& root = s.CreateObject("Loadout");
    root.SetActive(false);
    root.AddComponent<Canvas>().sortingOrder = kCanvasOrder;
    Transform& r = root.transform();
    GameObject& wallObj = s.CreateObject("BackWall", &r);
    wallObj.AddComponent<RectTransform>().StretchToParent();
    auto& wall = wallObj.AddComponent<Image>();
    wall.sprite = &shopart::BackWall();
    wall.raycastTarget = true;  // the workshop behind takes no touches

    Label(s, r, "Heading", "LOADOUT", vec2(0.0f, 420.0f), vec2(1200.0f, 110.0f), 90, kNeon, true);
    Label(s, r, "Hint", "Tap a slot to put a weapon in it. Slot 1 is the weapon you start with.",
          vec2(0.0f, 320.0f), vec2(1600.0f, 60.0f), 34, kDim, false);

    // The offer draws over the slots and the buttons, so it comes after them; it hides
    // itself on its first wake.
    std::vector<WeaponSlot*> slots;
    GameObject& slotRow = s.CreateObject("Slots", &r);
    PlaceRect(slotRow, vec2(0.0f, 40.0f), vec2(1800.0f, 400.0f));
    WeaponSelector* selector = nullptr;
    const float step = kSlotSize.x + kSlotGap;
    for (int i = 0; i < kSlots; ++i) {
        GameObject& obj = s.CreateObject("Slot " + std::to_string(i + 1), &slotRow.transform());
        PlaceRect(obj, vec2((static_cast<float>(i) - (kSlots - 1) / 2.0f) * step, 0.0f), kSlotSize);
        Image& pic = Tile(s, obj, kSlotSize, i == 0 ? kGold : kNeon, "");
        Label(s, obj.transform(), "Number", std::to_string(i + 1),
              vec2(0.0f, -kSlotSize.y * 0.5f - 40.0f), vec2(200.0f, 60.0f), 44,
              i == 0 ? kGold : kNeon, true);
        auto& slot = obj.AddComponent<WeaponSlot>();
        slot.image = pic;
        slots.push_back(&slot);
    }
    Ref<GameObject> rootRef(root);
    FramedButton(s, r, "SHOP", vec2(-420.0f, -400.0f), vec2(520.0f, 100.0f), kPink, [rootRef] {
        if (GameObject* x = rootRef.get()) x->SetActive(false);
    });
    // The offer wakes with the screen's first showing, before anyone can press this.
    FramedButton(s, r, "FIGHT", vec2(420.0f, -400.0f), vec2(520.0f, 100.0f), kGold, [] {
        if (WeaponSelector* x = WeaponSelector::instance.get()) x->CommitWeapons();
    });
    GameObject& offer = BuildOffer(s, r, selector);
    const Sprite* empty = &SpriteFactory::Stroke(
        {{-0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.5f}, {0.0f, -0.5f}}, 0.08f, false);
    selector->emptySlotGraphic = empty;
    selector->wayOut = wayOut;
    for (WeaponSlot* slot : slots) {
        slot->weaponSelector = offer;
        slot->myInfo.myImage = empty;
        selector->allSlots.emplace_back(*slot);
        Ref<WeaponSlot> ref(*slot);
        slot->GetComponent<Button>()->onClick.AddListener([ref] {
            if (WeaponSlot* x = ref.get()) x->OpenSelector();
        });
        slot->image->sprite = empty;
    }

    Ref<WeaponSelector> sel(*selector);

    GameObject& warning = s.CreateObject("NoWeaponWarning", &r);
    warning.SetActive(false);
    warning.AddComponent<RectTransform>().StretchToParent();
    auto& dim = warning.AddComponent<Image>();
    dim.sprite = &SpriteFactory::White();
    dim.color = vec4(0.01f, 0.0f, 0.04f, 0.85f);
    dim.raycastTarget = true;
    Label(s, warning.transform(), "Message", "PUT A WEAPON IN AT LEAST ONE SLOT", vec2(0.0f, 80.0f),
          vec2(1600.0f, 100.0f), 60, kPink, true);
    FramedButton(s, warning.transform(), "OK", vec2(0.0f, -100.0f), vec2(360.0f, 100.0f), kPlain,
                 [sel] {
                     if (WeaponSelector* x = sel.get()) x->CloseWarning();
                 });
    selector->noWeaponWarning = warning;
    return root;
}

}  // namespace soul
