/*
 * Checks three HUD helpers: a typewriter text, a key that hides the HUD, and a scroll area that
 * passes drags across its direction on to its parents. Time, key presses and touches are fed in
 * through the fixture, and the tests read the resulting text or anchored positions. The scroll
 * tests share one nested layout, in which a recorder on the canvas shows whether a drag was passed
 * up or kept by the strip.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "presentation/AutoType.h"
#include "presentation/HideHud.h"
#include "presentation/ScrollRectFix.h"
#include "support/SceneFixture.h"

namespace {

using namespace platform;
using soul::test::SceneFixture;

TEST(AutoTypeTest, TypesLettersBreaksLinesAtDollarAndTurnsThePageAtBrace) {
    SceneFixture fx;
    soul::AutoType* type = nullptr;
    fx.Build([&](Scene& s) {
        GameObject& obj = s.CreateObject("typewriter");
        obj.AddComponent<Text>().text = "AB$C{D";
        type = &obj.AddComponent<soul::AutoType>();
        // These pauses set the timetable checked below: A at 0, B at 0.1, the break at 0.2 holding
        // for 0.5 s, so C comes near 0.7. The brace near 0.8 keeps the page until about 2.8, and D
        // follows about one second after that.
        type->letterPause = 0.1f;
        type->breakPause = 0.5f;
    });
    fx.Frames(1);  // first frame: A at once
    // The full source keeps its marker characters; they are interpreted while typing into
    // messageDisplayed.
    EXPECT_EQ(type->message, "AB$C{D");
    struct Check {
        float at;  // game seconds after the first frame
        const char* typed;
    };
    float now = 0.0f;
    // Checks sit about 0.05 s on either side of each change, which leaves room for frame length.
    // The last one, at 6 s, shows that nothing follows the final letter.
    for (const Check& c : {Check{0.05f, "A"}, Check{0.15f, "AB"}, Check{0.65f, "AB"},
                           Check{0.75f, "AB\nC"}, Check{2.75f, "AB\nC"}, Check{2.85f, ""},
                           Check{3.75f, ""}, Check{3.85f, "D"}, Check{6.0f, "D"}}) {
        // The listed times count from the first frame, so each step covers just the gap since the
        // previous check.
        fx.Step(c.at - now);
        now = c.at;
        EXPECT_EQ(type->messageDisplayed, c.typed) << "at " << c.at;
    }
}

TEST(AutoTypeTest, TheCursorBlinksEveryHalfSecondAndFollowsTheText) {
    SceneFixture fx;
    Text* text = nullptr;
    soul::AutoType* type = nullptr;
    fx.Build([&](Scene& s) {
        GameObject& obj = s.CreateObject("typewriter");
        text = &obj.AddComponent<Text>();
        text->text = "Hi";
        type = &obj.AddComponent<soul::AutoType>();
        // Fast enough for both letters to be typed well before the first check, so that the three
        // checks differ by the cursor alone.
        type->letterPause = 0.01f;
    });
    // 0.3 s falls in the first half second, with a blank after the text, and 0.6 s in the second,
    // with the underscore.
    fx.Step(0.3f);
    EXPECT_EQ(text->text, "Hi ");
    fx.Step(0.3f);
    EXPECT_EQ(text->text, "Hi_");
    fx.Step(0.45f);  // past 1 s the count restarts and the cursor stays for that frame
    EXPECT_EQ(text->text, "Hi ");
}

TEST(HideHudTest, TheHKeyMovesTheHudOffScreenAndBack) {
    SceneFixture fx;
    soul::HideHud* hide = nullptr;
    RectTransform* rect = nullptr;
    fx.Build([&](Scene& s) {
        GameObject& canvas = s.CreateObject("canvas");
        canvas.AddComponent<Canvas>();
        GameObject& hud = s.CreateObject("hud", &canvas.transform());
        rect = &hud.AddComponent<RectTransform>();
        // A position away from zero shows two things: hiding replaces it, since adding 2000 would
        // give (30, 1960), and showing restores the remembered one.
        rect->anchoredPosition = vec2(30, -40);
        hide = &hud.AddComponent<soul::HideHud>();
        hide->HUD = rect;
    });
    // The press takes effect in the frame that follows, so the frame is needed before the check.
    fx.PressKey(Key::H);
    fx.Frames(1);
    EXPECT_TRUE(hide->hidden);
    EXPECT_EQ(rect->anchoredPosition, vec2(0, 2000));
    // Calling the toggle directly must undo what the key did, so both share the same hidden flag
    // and stored position.
    hide->ToggleHide();
    EXPECT_FALSE(hide->hidden);
    EXPECT_EQ(rect->anchoredPosition, vec2(30, -40));
}

/// Counts the drag events that reach it.
class DragRecorder : public Component,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler {
  public:
    // The counters only observe; the recorder moves nothing, so it cannot disturb the positions
    // being checked.
    int begins = 0, drags = 0, ends = 0;
    void OnBeginDrag(PointerEventData&) override { ++begins; }
    void OnDrag(PointerEventData&) override { ++drags; }
    void OnEndDrag(PointerEventData&) override { ++ends; }
};

/// A vertical pager holding a horizontal-only strip, as a shop lays them out, on a canvas
/// that also listens to drags.
struct Scrolls {
    SceneFixture fx;
    DragRecorder* top = nullptr;
    RectTransform* pagerContent = nullptr;
    RectTransform* stripContent = nullptr;
    soul::ScrollRectFix* strip = nullptr;

    // Nests canvas, pager, page, strip and row in that order. The strip scrolls across and the
    // pager up and down, so a drag's main direction decides which of them should move.
    Scrolls() {
        fx.Build([this](Scene& s) {
            GameObject& canvas = s.CreateObject("canvas");
            canvas.AddComponent<Canvas>();
            top = &canvas.AddComponent<DragRecorder>();
            GameObject& pager = s.CreateObject("pager", &canvas.transform());
            pager.AddComponent<RectTransform>().StretchToParent();
            auto& pagerScroll = pager.AddComponent<ScrollRect>();
            pagerScroll.horizontal = false;
            // Clamping is off here and on the strip, so the distances checked do not depend on how
            // large the contents are.
            pagerScroll.clamped = false;
            GameObject& page = s.CreateObject("page", &pager.transform());
            pagerContent = &page.AddComponent<RectTransform>();
            pagerContent->StretchToParent();
            pagerScroll.content = pagerContent;

            GameObject& stripObj = s.CreateObject("strip", &page.transform());
            auto& stripRect = stripObj.AddComponent<RectTransform>();
            stripRect.sizeDelta = vec2(1200, 300);
            stripObj.AddComponent<Image>();  // what the finger lands on
            strip = &stripObj.AddComponent<soul::ScrollRectFix>();
            strip->vertical = false;
            strip->clamped = false;
            GameObject& row = s.CreateObject("row", &stripObj.transform());
            stripContent = &row.AddComponent<RectTransform>();
            strip->content = stripContent;
        });
    }
    // Performs one touch in two equal moves, so the finger travels twice the given offset. A frame
    // after each step lets down, move and up be handled one by one. The start point has to lie
    // over the strip.
    void Drag(vec2 by) {
        const vec2 from(640, 360);
        fx.TouchDown(1, from);
        fx.Frames(1);
        fx.TouchMove(1, from + by);
        fx.Frames(1);
        fx.TouchMove(1, from + by * 2.0f);
        fx.Frames(1);
        fx.TouchUp(1, from + by * 2.0f);
        fx.Frames(1);
    }
};

TEST(ScrollRectFixTest, AMostlyVerticalDragOnAHorizontalOnlyAreaScrollsTheParent) {
    Scrolls t;
    t.Drag(vec2(8, 40));
    // The finger travels 80 upwards in total; asking for more than 50 leaves room for movement
    // lost before the drag is recognised.
    EXPECT_GT(t.pagerContent->anchoredPosition.y, 50.0f);
    EXPECT_EQ(t.stripContent->anchoredPosition, vec2(0));
    // Routing lasts for one drag and must be off again after the release, or the next drag across
    // would go to the parent too.
    EXPECT_FALSE(t.strip->routeToParent);
    // Every ancestor that handles drags hears the whole drag, not only the nearest.
    EXPECT_EQ(t.top->begins, 1);
    // One drag event for each of the two moves.
    EXPECT_EQ(t.top->drags, 2);
    EXPECT_EQ(t.top->ends, 1);

    t.Drag(vec2(40, 8));  // mostly across: the strip's own
    EXPECT_GT(t.stripContent->anchoredPosition.x, 50.0f);
    EXPECT_EQ(t.stripContent->anchoredPosition.y, 0.0f);
    EXPECT_LT(t.pagerContent->anchoredPosition.y, 200.0f);
    // Still 1 from the first drag: the strip kept this one to itself, so the canvas heard nothing
    // of it.
    EXPECT_EQ(t.top->begins, 1);
}

}  // namespace
