/*
 * Turns pointer positions into a value and keeps the fill and handle in step with it. A press or
 * drag becomes a 0..1 fraction of the slider's screen width, then a value in the range, and ends
 * in Set, which stores it, updates the visuals and notifies.
 */
#include "platform/ui/Slider.h"

#include <cmath>

namespace platform {

float Slider::Clamp(float v) const {
    // Ordered here so that minValue may be above maxValue; the slider then falls from left to
    // right.
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = glm::clamp(v, lo, hi);
    // Rounding can leave a fractional range: in 0..2.6, 2.6 rounds to 3 and is brought back to 2.
    if (wholeNumbers) v = glm::clamp(std::round(v), std::ceil(lo), std::floor(hi));
    return v;
}

void Slider::Set(float v, bool notify) {
    const float before = value();
    value_ = Clamp(v);
    UpdateVisuals();
    // Dragging within the same whole number stays silent, as the clamped values are compared.
    if (notify && value_ != before) onValueChanged.Invoke(value_);
}

float Slider::normalizedValue() const {
    // An empty range would divide by zero below.
    if (maxValue == minValue) return 0.0f;
    return glm::clamp((value() - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float t) {
    SetValue(minValue + (maxValue - minValue) * t);
}

void Slider::UpdateVisuals() {
    const float t = normalizedValue();
    if (RectTransform* f = fillRect.get()) {
        f->anchorMin.x = 0.0f;
        f->anchorMax.x = t;
    }
    if (RectTransform* h = handleRect.get()) h->anchorMin.x = h->anchorMax.x = t;
}

void Slider::SetFromPointer(vec2 screen) {
    const RectTransform* rt = GetComponent<RectTransform>();
    if (!rt) return;
    const UiRect r = rt->GetScreenRect();
    if (r.size().x <= 0.0f) return;
    SetNormalizedValue(glm::clamp((screen.x - r.min.x) / r.size().x, 0.0f, 1.0f));
}

void Slider::OnPointerDown(PointerEventData& data) {
    if (IsInteractable()) SetFromPointer(data.position);
}

void Slider::OnInitializePotentialDrag(PointerEventData& data) {
    data.useDragThreshold = false;
}

void Slider::OnDrag(PointerEventData& data) {
    if (IsInteractable()) SetFromPointer(data.position);
}

}  // namespace platform
