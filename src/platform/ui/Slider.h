#pragma once

#include "platform/core/Ref.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UIEvent.h"

namespace platform {

/// A value between minValue and maxValue, set by pressing or dragging along it
/// (left to right).
class Slider : public Selectable,
               public IPointerDownHandler,
               public IInitializePotentialDragHandler,
               public IDragHandler {
  public:
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    UIEvent<float> onValueChanged;
    /// Stretched from the left to the value (anchorMax.x follows); optional.
    Ref<RectTransform> fillRect;
    /// Placed at the value (both anchors' x follow); optional.
    Ref<RectTransform> handleRect;

    /// The value, clamped to [minValue, maxValue] and rounded when wholeNumbers.
    float value() const { return Clamp(value_); }
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float normalizedValue() const;
    void SetNormalizedValue(float t);

    void OnPointerDown(PointerEventData& data) override;
    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void Start() override { UpdateVisuals(); }

  private:
    float Clamp(float v) const;
    void Set(float v, bool notify);
    void SetFromPointer(vec2 screen);
    void UpdateVisuals();
    float value_ = 0.0f;
};

}  // namespace platform
