/*
 * Drives the UI components through a real scene: Make builds a canvas and its widgets, the fixture
 * feeds in touches and runs frames, and the tests then read the state of the components or what
 * their listeners recorded. Input takes effect when a frame runs, so a gesture is spelled out as
 * touch, frame, move, frame, release, frame. At 1920x1080 canvas units equal pixels, which is why
 * positions given to widgets and touches can be compared directly. Layout, image filling and text
 * measuring are checked by their numbers alone.
 */
#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/render/Fonts.h"
#include "platform/render/RenderFrame.h"
#include "platform/render/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "support/SceneFixture.h"

namespace {

using namespace platform;
using soul::test::SceneFixture;

/// A UI object under `parent` with a rectangle of `size` centred at `pos`
/// (canvas units from the canvas's bottom-left).
GameObject& Widget(Scene& s, Transform& parent, const char* name, vec2 pos, vec2 size) {
    GameObject& o = s.CreateObject(name, &parent);
    auto& rt = o.AddComponent<RectTransform>();
    // With both anchors on the same corner the rectangle does not stretch, so sizeDelta is its
    // full size and the position is an offset from the parent's bottom-left corner.
    rt.anchorMin = rt.anchorMax = vec2(0.0f);
    rt.anchoredPosition = pos;
    rt.sizeDelta = size;
    return o;
}

class UiTest : public ::testing::Test {
  protected:
    /// Builds a 1920x1080 screen (canvas units are pixels) with one canvas.
    void Make(const std::function<void(Scene&, Transform&)>& build) {
        // The callback runs while the scene is being built. Tests use it to store pointers to
        // their components, which they use after Make returns.
        fx.Build([&](Scene& s) {
            GameObject& c = s.CreateObject("Canvas");
            c.AddComponent<Canvas>();
            build(s, c.transform());
        });
        Screen::SetOutputSize(1920, 1080);
    }
    SceneFixture fx;
};

TEST_F(UiTest, AnchoredRectanglesFollowTheScreen) {
    RectTransform *corner = nullptr, *panel = nullptr, *child = nullptr;
    Make([&](Scene& s, Transform& canvas) {
        corner = &s.CreateObject("Corner", &canvas).AddComponent<RectTransform>();
        corner->anchorMin = corner->anchorMax = vec2(1.0f, 1.0f);  // top-right
        corner->pivot = vec2(1.0f, 1.0f);
        corner->anchoredPosition = vec2(-20, -10);
        corner->sizeDelta = vec2(200, 100);
        GameObject& p = s.CreateObject("Panel", &canvas);
        panel = &p.AddComponent<RectTransform>();
        panel->StretchToParent(40.0f);
        child = &s.CreateObject("Child", &p.transform()).AddComponent<RectTransform>();
        // Anchored from the left edge to the middle, at half height. With a sizeDelta of 0 across,
        // the child is exactly the left half of the panel, while its height is a fixed 50 units.
        child->anchorMin = vec2(0.0f, 0.5f);
        child->anchorMax = vec2(0.5f, 0.5f);
        child->sizeDelta = vec2(0, 50);
    });
    struct Case {
        int w, h;
    } sizes[] = {{1920, 1080}, {1280, 720}, {1000, 1000}};
    for (const Case& c : sizes) {
        Screen::SetOutputSize(c.w, c.h);
        // Width and height scales blend evenly (they differ by rounding at most).
        const float k = std::sqrt(Screen::width() / 1920.0f * (Screen::height() / 1080.0f));
        const UiRect r = corner->GetScreenRect();
        EXPECT_NEAR(r.max.x, Screen::width() - 20 * k, 0.01f) << c.w;
        EXPECT_NEAR(r.max.y, Screen::height() - 10 * k, 0.01f) << c.w;
        EXPECT_NEAR(r.size().x, 200 * k, 0.01f) << c.w;
        const UiRect p = panel->GetScreenRect();
        EXPECT_NEAR(p.min.x, 40 * k, 0.01f);
        EXPECT_NEAR(p.max.y, Screen::height() - 40 * k, 0.01f);
        const UiRect ch = child->GetScreenRect();
        EXPECT_NEAR(ch.min.x, p.min.x, 0.01f);
        EXPECT_NEAR(ch.max.x, p.center().x, 0.01f);
        EXPECT_NEAR(ch.center().y, p.center().y, 0.01f);
        EXPECT_NEAR(ch.size().y, 50 * k, 0.01f);
    }
    // The object's scale grows it about its pivot.
    Screen::SetOutputSize(1920, 1080);
    // The pivot is the top-right corner, so the right edge stays at 1920 - 20 = 1900 while the
    // width doubles to 400, which puts the left edge at 1500.
    corner->transform().SetLocalScale(vec3(2.0f));
    EXPECT_NEAR(corner->GetScreenRect().max.x, 1900.0f, 0.01f);
    EXPECT_NEAR(corner->GetScreenRect().min.x, 1500.0f, 0.01f);
}

TEST_F(UiTest, AClickReachesOnlyTheTopmostButton) {
    Button *back = nullptr, *front = nullptr;
    Make([&](Scene& s, Transform& canvas) {
        // Back covers x 350 to 650 and Front covers 450 to 750. So x = 550 lies in both, and x =
        // 400 only in Back.
        GameObject& b = Widget(s, canvas, "Back", vec2(500, 500), vec2(300, 300));
        b.AddComponent<Image>();
        back = &b.AddComponent<Button>();
        GameObject& f = Widget(s, canvas, "Front", vec2(600, 500), vec2(300, 300));  // drawn later
        f.AddComponent<Image>();
        front = &f.AddComponent<Button>();
    });
    int backClicks = 0, frontClicks = 0;
    back->onClick.AddListener([&] { ++backClicks; });
    front->onClick.AddListener([&] { ++frontClicks; });

    fx.Tap(vec2(550, 500));  // where they overlap
    EXPECT_EQ(frontClicks, 1);
    EXPECT_EQ(backClicks, 0);
    fx.Tap(vec2(400, 500));  // only the back one is there
    EXPECT_EQ(backClicks, 1);
    EXPECT_EQ(frontClicks, 1);

    // A button that is not interactable still covers the one below.
    front->interactable = false;
    // Neither count changes: Front takes the press without clicking, and Back does not get it.
    fx.Tap(vec2(550, 500));
    EXPECT_EQ(frontClicks, 1);
    EXPECT_EQ(backClicks, 1);
    // Switched off, it neither covers nor clicks.
    front->gameObject().SetActive(false);
    fx.Tap(vec2(550, 500));
    EXPECT_EQ(backClicks, 2);

    // A canvas with a higher sorting order is on top, whatever was made first.
    GameObject& overlay = fx.Create("Overlay");
    overlay.AddComponent<Canvas>().sortingOrder = 5;
    GameObject& cover = fx.Create("Cover");
    cover.transform().SetParent(&overlay.transform(), false);
    auto& coverRect = cover.AddComponent<RectTransform>();
    // Fills the whole canvas, so the cover also lies over x = 400, where until now only Back was
    // hit.
    coverRect.StretchToParent();
    cover.AddComponent<Image>();
    int coverClicks = 0;
    cover.AddComponent<Button>().onClick.AddListener([&] { ++coverClicks; });
    fx.Tap(vec2(400, 500));
    EXPECT_EQ(coverClicks, 1);
    EXPECT_EQ(backClicks, 2);
    // The order is changed on a live canvas and must count for the very next tap, which now
    // reaches Back again.
    overlay.GetComponent<Canvas>()->sortingOrder = -5;
    fx.Tap(vec2(400, 500));
    EXPECT_EQ(coverClicks, 1);
    EXPECT_EQ(backClicks, 3);
    // With the overlay off, nothing lies under the release point at (1500, 900), so the slide
    // below really ends outside any button.
    overlay.SetActive(false);

    // Pressing, sliding off and releasing elsewhere is no click.
    fx.TouchDown(1, vec2(400, 500));
    // The press, the move and the release each get a frame of their own, so the UI handles them
    // one after another.
    fx.Frames(1);
    fx.TouchMove(1, vec2(1500, 900));
    fx.Frames(1);
    fx.TouchUp(1, vec2(1500, 900));
    fx.Frames(1);
    EXPECT_EQ(backClicks, 3);
}

TEST_F(UiTest, ImagesFillPartWay) {
    Image* bar = nullptr;
    Make([&](Scene& s, Transform& canvas) {
        // The bar covers x 400 to 800 and y 280 to 320, with its centre at (600, 300).
        bar = &Widget(s, canvas, "Bar", vec2(600, 300), vec2(400, 40)).AddComponent<Image>();
    });
    bar->type = Image::Type::Filled;
    // Fills an empty render frame by hand and returns the box around its vertices, so the test
    // needs no window and no drawing.
    auto extent = [&] {
        RenderFrame f;
        bar->Populate(f, UiFrame{}.Child(bar->GetComponent<RectTransform>(), vec2(1)));
        // Starts inside out, so the first vertex sets both corners. With no vertices lo stays at
        // 1e9, which the last check uses to tell that nothing was drawn.
        vec2 lo(1e9f), hi(-1e9f);
        for (const Vertex& v : f.vertices) {
            lo = glm::min(lo, vec2(v.x, v.y));
            hi = glm::max(hi, vec2(v.x, v.y));
        }
        return std::pair{lo, hi};
    };
    bar->fillAmount = 0.25f;
    auto [lo, hi] = extent();
    EXPECT_NEAR(lo.x, 400, 0.01f);
    EXPECT_NEAR(hi.x, 500, 0.01f);  // a quarter of 400..800, from the left
    bar->fillMethod = Image::FillMethod::Radial360;
    std::tie(lo, hi) = extent();  // clockwise from twelve o'clock: the top-right quarter
    EXPECT_NEAR(lo.x, 600, 0.01f);
    EXPECT_NEAR(hi.x, 800, 0.01f);
    // The quarter goes from the centre line at y = 300 up to 320, so it has half the height of the
    // bar.
    EXPECT_NEAR(hi.y - lo.y, 20, 0.01f);
    bar->fillAmount = 0.0f;
    EXPECT_EQ(extent().first.x, 1e9f);  // nothing drawn
}

TEST_F(UiTest, APressOnTheUiIsNotAGameTouch) {
    Make([&](Scene& s, Transform& canvas) {
        GameObject& b = Widget(s, canvas, "Button", vec2(500, 500), vec2(200, 200));
        b.AddComponent<Image>();
        b.AddComponent<Button>();
        // A label that is no raycast target lets presses through.
        Widget(s, canvas, "Label", vec2(1500, 500), vec2(200, 200)).AddComponent<Text>().text =
            "hi";
    });
    fx.TouchDown(1, vec2(500, 500));
    fx.TouchDown(2, vec2(1500, 500));
    // The mouse goes down at (520, 520), inside the button's 400 to 600 square, to show that it is
    // treated like a finger here.
    Input::PushMouseMove(vec2(520, 520));
    Input::PushMouseButton(0, true);
    fx.Frames(1);
    // Three pointers are down, but finger 1 and the mouse belong to the UI, so the game sees one
    // touch. The full list further down still has three.
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 2);
    EXPECT_TRUE(Input::IsPointerOverUI(1));
    EXPECT_TRUE(Input::IsPointerOverUI(Input::kMouseFingerId));
    EXPECT_FALSE(Input::IsPointerOverUI(2));
    EXPECT_EQ(Input::allTouches().size(), 3u);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));  // buttons stay raw
    // The UI keeps the finger even after it slides off the button.
    fx.TouchMove(1, vec2(900, 900));
    // At (900, 900) the finger is far outside the button. If ownership were decided anew each
    // frame, it would turn into a game touch in the middle of a press.
    fx.Frames(1);
    EXPECT_EQ(Input::touchCount(), 1);
    EXPECT_TRUE(Input::IsPointerOverUI(1));
}

TEST_F(UiTest, AToggleGroupKeepsExactlyOneOn) {
    std::vector<Toggle*> toggles;
    ToggleGroup* group = nullptr;
    Make([&](Scene& s, Transform& canvas) {
        group = &canvas.gameObject().AddComponent<ToggleGroup>();
        for (int i = 0; i < 3; ++i) {
            // The toggles are centred at x = 200, 500 and 800, the points tapped below.
            GameObject& t = Widget(s, canvas, "Toggle", vec2(200 + 300 * i, 500), vec2(200, 200));
            t.AddComponent<Image>();
            toggles.push_back(&t.AddComponent<Toggle>());
            toggles.back()->SetGroup(group);
        }
    });
    std::vector<std::pair<int, bool>> changes;
    for (int i = 0; i < 3; ++i) {
        // The index is captured by value, since the loop variable is gone by the time a listener
        // runs.
        toggles[i]->onValueChanged.AddListener(
            [&changes, i](bool on) { changes.emplace_back(i, on); });
    }
    fx.Frames(1);  // the group's Start turns the first on
    auto states = [&] {
        return std::vector<bool>{toggles[0]->isOn(), toggles[1]->isOn(), toggles[2]->isOn()};
    };
    EXPECT_EQ(states(), (std::vector<bool>{true, false, false}));

    // Drops what the group's Start reported, so that only the tap is compared.
    changes.clear();
    fx.Tap(vec2(500, 500));  // the second
    EXPECT_EQ(states(), (std::vector<bool>{false, true, false}));
    // The order matters: the old toggle reports off before the new one reports on.
    EXPECT_EQ(changes, (std::vector<std::pair<int, bool>>{{0, false}, {1, true}}));

    fx.Tap(vec2(500, 500));  // clicking the one that is on keeps it on
    EXPECT_EQ(states(), (std::vector<bool>{false, true, false}));
    // While the group does not allow switching off, code cannot clear the last toggle either; the
    // call has no effect.
    toggles[1]->SetIsOn(false);
    EXPECT_TRUE(toggles[1]->isOn());
    // Turning on another member is the way to change the choice, and it clears toggle 1 by itself.
    toggles[2]->SetIsOn(true);
    EXPECT_EQ(states(), (std::vector<bool>{false, false, true}));

    group->allowSwitchOff = true;
    // Toggle 2 is the one that is on, so this tap now switches it off and leaves the group with
    // none.
    fx.Tap(vec2(800, 500));
    EXPECT_EQ(states(), (std::vector<bool>{false, false, false}));

    // Outside a group a toggle just flips.
    toggles[0]->SetGroup(nullptr);
    // Toggle 1 is still in the group and toggle 0 no longer is, so both can be on at once.
    toggles[1]->SetIsOn(true);
    fx.Tap(vec2(200, 500));
    EXPECT_EQ(states(), (std::vector<bool>{true, true, false}));
}

TEST_F(UiTest, ASliderClampsAndFollowsThePointer) {
    Slider* slider = nullptr;
    RectTransform* fill = nullptr;
    Make([&](Scene& s, Transform& canvas) {
        GameObject& o = Widget(s, canvas, "Slider", vec2(600, 300), vec2(400, 40));  // x 400..800
        o.AddComponent<Image>();
        slider = &o.AddComponent<Slider>();
        // Set up without anchors or size: the slider moves the fill's right anchor itself as its
        // value changes.
        fill = &s.CreateObject("Fill", &o.transform()).AddComponent<RectTransform>();
        slider->fillRect = fill;
    });
    slider->minValue = 0;
    slider->maxValue = 10;
    std::vector<float> seen;
    slider->onValueChanged.AddListener([&](float v) { seen.push_back(v); });

    struct Case {
        float set;
        bool whole;
        float value;
    } cases[] = {
        {15, false, 10}, {-3, false, 0}, {2.5f, false, 2.5f}, {3.6f, true, 4}, {3.4f, true, 3}};
    // wholeNumbers is set before the value, because SetValue clamps and rounds by the settings in
    // force. In whole numbers 3.6 becomes 4 and 3.4 becomes 3.
    for (const Case& c : cases) {
        slider->wholeNumbers = c.whole;
        slider->SetValue(c.set);
        EXPECT_FLOAT_EQ(slider->value(), c.value) << c.set;
    }
    // Listeners get the value after clamping and rounding, so 15 is reported as 10 and -3 as 0.
    EXPECT_EQ(seen, (std::vector<float>{10, 0, 2.5f, 4, 3}));
    slider->SetValue(3.2f);  // rounds to the same value: no change reported
    EXPECT_EQ(seen.size(), 5u);
    // The value is 3 in a range of 0 to 10, so the fill ends at 0.3 of the slider's width.
    EXPECT_FLOAT_EQ(fill->anchorMax.x, 0.3f);
    // Narrowing the range clamps the value it reports.
    slider->maxValue = 2;
    EXPECT_FLOAT_EQ(slider->value(), 2);

    slider->maxValue = 10;
    slider->wholeNumbers = false;
    // The bar starts at x = 400 and is 400 wide, so x = 500 is 0.25 of the way, or 2.5 out of 10.
    fx.TouchDown(1, vec2(500, 300));  // a quarter along
    fx.Frames(1);
    EXPECT_FLOAT_EQ(slider->value(), 2.5f);
    fx.TouchMove(1, vec2(503, 300));  // sliders drag at once, with no threshold
    fx.Frames(1);
    // (503 - 400) / 400 * 10 = 2.575, so a move of three pixels already counts.
    EXPECT_NEAR(slider->value(), 2.575f, 1e-4f);
    fx.TouchMove(1, vec2(2000, 300));  // past the end
    fx.Frames(1);
    EXPECT_FLOAT_EQ(slider->value(), 10);
    fx.TouchUp(1, vec2(2000, 300));
    fx.Frames(1);
    slider->interactable = false;
    // The left end would set the value to 0 if the slider still took input.
    fx.Tap(vec2(400, 300));
    EXPECT_FLOAT_EQ(slider->value(), 10);
}

/// A horizontal pager that records the drag events handed to it.
class Pager : public Component,
              public IInitializePotentialDragHandler,
              public IBeginDragHandler,
              public IDragHandler,
              public IEndDragHandler {
  public:
    // Kept in order of arrival, since the test checks the sequence as well as the kinds of event.
    std::vector<std::string> events;
    // Comes with the press itself, before the direction of the drag is known, so the pager hears
    // it even when the list then takes the drag.
    void OnInitializePotentialDrag(PointerEventData&) override { events.push_back("init"); }
    void OnBeginDrag(PointerEventData&) override { events.push_back("begin"); }
    void OnDrag(PointerEventData&) override { events.push_back("drag"); }
    void OnEndDrag(PointerEventData&) override { events.push_back("end"); }
};

TEST_F(UiTest, AScrollRectHandsCrossDragsToItsParent) {
    Pager* pager = nullptr;
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    Make([&](Scene& s, Transform& canvas) {
        GameObject& p = Widget(s, canvas, "Pager", vec2(960, 540), vec2(1600, 800));
        p.AddComponent<Image>();
        pager = &p.AddComponent<Pager>();
        // The position is relative to the pager, which spans x 160 to 1760 and y 140 to 940. So
        // (800, 400) puts the centre of the list at (960, 540) on the screen.
        GameObject& v = Widget(s, p.transform(), "List", vec2(800, 400), vec2(600, 600));
        v.AddComponent<Image>();
        scroll = &v.AddComponent<ScrollRect>();
        // With sideways scrolling off, a horizontal drag is of no use to the list and is passed up
        // to the pager.
        scroll->horizontal = false;
        GameObject& c = s.CreateObject("Content", &v.transform());
        content = &c.AddComponent<RectTransform>();
        // Hung from the top edge of the list with its pivot at the top: position y = 0 shows the
        // beginning, and a larger y scrolls further down.
        content->anchorMin = vec2(0, 1);
        content->anchorMax = vec2(1, 1);
        content->pivot = vec2(0.5f, 1);
        content->sizeDelta = vec2(0, 2000);  // taller than the list
        scroll->content = content;
    });
    // Moves the finger in four equal steps with a frame for each. From y = 500 to 700 that is 50
    // pixels per step.
    auto drag = [&](vec2 from, vec2 to) {
        fx.TouchDown(1, from);
        fx.Frames(1);
        for (int i = 1; i <= 4; ++i) {
            fx.TouchMove(1, glm::mix(from, to, i / 4.0f));
            fx.Frames(1);
        }
        fx.TouchUp(1, to);
        fx.Frames(1);
    };
    // Up and down scrolls the list; the pager only hears of the press.
    drag(vec2(960, 500), vec2(960, 700));
    EXPECT_EQ(pager->events, (std::vector<std::string>{"init"}));
    // The content has moved by the finger's full 200 pixels, so no part of the way is lost before
    // the drag is recognised.
    EXPECT_NEAR(content->anchoredPosition.y, 200.0f, 0.01f);
    // Scrolling back past the top is clamped.
    drag(vec2(960, 700), vec2(960, 100));
    // Starting at 200, a pull of 600 downwards would give -400; the content stops at its top
    // instead.
    EXPECT_NEAR(content->anchoredPosition.y, 0.0f, 0.01f);

    // Sideways goes to the pager; the list does not move.
    pager->events.clear();
    // Goes 260 pixels across but only 10 up, so the direction is clearly sideways.
    drag(vec2(960, 500), vec2(700, 510));
    // Must hold before events[1] is read; a short list would be indexed past its end.
    ASSERT_GE(pager->events.size(), 4u);
    EXPECT_EQ(pager->events.front(), "init");
    EXPECT_EQ(pager->events[1], "begin");
    EXPECT_EQ(pager->events.back(), "end");
    // Comes to 4, one drag for each of the four moves, with begin ahead of the first.
    EXPECT_EQ(std::count(pager->events.begin(), pager->events.end(), "drag"), 4 - 1 + 1);
    EXPECT_NEAR(content->anchoredPosition.x, 0.0f, 0.01f);
    EXPECT_NEAR(content->anchoredPosition.y, 0.0f, 0.01f);
}

TEST_F(UiTest, TextMeasuresWithoutAWindow) {
    Text* text = nullptr;
    Make([&](Scene& s, Transform& canvas) {
        text = &Widget(s, canvas, "Label", vec2(500, 500), vec2(300, 100)).AddComponent<Text>();
    });
    EXPECT_FALSE(Fonts::fontPath().empty());
    const vec2 one = Fonts::Measure("Score", 32);
    const vec2 two = Fonts::Measure("Score Score", 32);
    EXPECT_GT(one.x, 40.0f);
    // The longer text has two words and a space, so it must be more than twice as wide as one
    // word.
    EXPECT_GT(two.x, one.x * 2);
    EXPECT_NEAR(one.y, two.y, 0.5f);
    EXPECT_GT(Fonts::Measure("Score\nScore", 32).y, one.y * 1.5f);
    // The limit of one and a half words has room for the first word but not the second, so the
    // text breaks into two lines. The width returned is that of the widest line, a single word.
    const vec2 wrapped = Fonts::Measure("Score Score", 32, FontStyle::Normal, one.x * 1.5f);
    EXPECT_NEAR(wrapped.x, one.x, 0.5f);
    EXPECT_GT(wrapped.y, one.y * 1.5f);
    // A canvas at half scale measures in canvas units all the same.
    text->text = "Score";
    text->fontSize = 32;
    const vec2 full = text->preferredSize();
    // Half the size in both directions halves the canvas scale. The result must stay near the
    // full-size width instead of dropping to half of it, and the 8 per cent leaves room for small
    // differences in glyph widths.
    Screen::SetOutputSize(960, 540);
    EXPECT_NEAR(text->preferredSize().x, full.x, full.x * 0.08f);
}

}  // namespace
