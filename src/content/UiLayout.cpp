/*
 * Helpers that add a UI component to an object and fill in its fields, returning it for further
 * changes.
 */
#include "content/UiLayout.h"

namespace soul {

using namespace platform;

RectTransform& PlaceRect(GameObject& obj, vec2 anchor, vec2 pivot, vec2 position, vec2 size) {
    auto& rt = obj.AddComponent<RectTransform>();
    // Equal anchors pin the rect to one point of the parent, so `size` is its whole size and not a
    // stretch.
    rt.anchorMin = rt.anchorMax = anchor;
    rt.pivot = pivot;
    rt.anchoredPosition = position;
    rt.sizeDelta = size;
    return rt;
}

RectTransform& PlaceRect(GameObject& obj, vec2 position, vec2 size) {
    return PlaceRect(obj, vec2(0.5f), vec2(0.5f), position, size);
}

Text& AddText(GameObject& obj, const std::string& str, int fontSize, vec4 color, bool bold) {
    auto& t = obj.AddComponent<Text>();
    t.text = str;
    t.fontSize = fontSize;
    t.color = color;
    t.fontStyle = bold ? FontStyle::Bold : FontStyle::Normal;
    return t;
}

}  // namespace soul
