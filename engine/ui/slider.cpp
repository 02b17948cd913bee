/*
 * Keeps a value within a range and mirrors it in the anchors of a fill and a handle. A pointer
 * position becomes a fraction from 0 to 1, then a value. Set is where a value is limited,
 * compared, stored, drawn and, if asked, announced, in that order. Changing the range or the
 * rounding sends the current value through Set again, so listeners hear of it when it has to move.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/ui_layout.h"

namespace engine {

namespace {
// The result indexes a Vector2: 0 is x, 1 is y.
int AxisOf(SliderDirection d) {
    return (d == SliderDirection::LeftToRight || d == SliderDirection::RightToLeft) ? 0 : 1;
}
bool Reversed(SliderDirection d) { return d == SliderDirection::RightToLeft || d == SliderDirection::TopToBottom; }

const char* DirectionName(SliderDirection d) {
    switch (d) {
        case SliderDirection::LeftToRight: return "LeftToRight";
        case SliderDirection::RightToLeft: return "RightToLeft";
        case SliderDirection::BottomToTop: return "BottomToTop";
        case SliderDirection::TopToBottom: return "TopToBottom";
    }
    return "?";
}
}  // namespace

float Slider::ClampValue(float v) const {
    // The minimum may be larger than the maximum, and std::clamp needs its bounds in order.
    const float lo = std::min(minValue_, maxValue_);
    const float hi = std::max(minValue_, maxValue_);
    float r = std::clamp(v, lo, hi);
    if (wholeNumbers_) r = Mathf::Round(r);
    return r;
}

void Slider::Set(float v, bool notify) {
    // NaN differs from everything, itself included, so the check for an unchanged value below
    // would not stop it.
    if (std::isnan(v)) {
        Log::Warning(Log::Str("Slider '", name(), "': NaN value refused; it stays ", value_));
        return;
    }
    const float next = ClampValue(v);
    // Compared after limiting: at 10 in a range of 0 to 10, asking for 15 gives 10 again and no
    // event.
    if (next == value_) return;
    value_ = next;
    UpdateVisuals();
    // Comes last, so a listener that reads the slider finds the new value and anchors in place.
    if (notify) onValueChanged.Invoke(value_);
}

float Slider::normalizedValue() const {
    if (Mathf::Approximately(minValue_, maxValue_)) return 0.0f;
    return Mathf::InverseLerp(minValue_, maxValue_, value_);
}

void Slider::setNormalizedValue(float t) {
    if (std::isnan(t)) return;
    // In a range of 20 to 40, a fraction of 0.25 becomes 25.
    setValue(Mathf::Lerp(minValue_, maxValue_, t));
}

void Slider::setMinValue(float v) {
    if (!std::isfinite(v) || v == minValue_) return;
    minValue_ = v;
    Set(value_, true);
    // Needed even when Set found the value unchanged, because its fraction moves with the range: 5
    // in 0 to 10 sits at 0.5, but at 0.75 once the minimum is -10.
    UpdateVisuals();
}

void Slider::setMaxValue(float v) {
    if (!std::isfinite(v) || v == maxValue_) return;
    maxValue_ = v;
    // Lowering the maximum from 10 to 4 with the value at 7 stores 4 and notifies.
    Set(value_, true);
    UpdateVisuals();
}

void Slider::setWholeNumbers(bool value) {
    if (wholeNumbers_ == value) return;
    wholeNumbers_ = value;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::setDirection(SliderDirection d) {
    direction_ = d;
    UpdateVisuals();
}

void Slider::setFillRect(RectTransform* rect) {
    fillRect_ = rect;
    UpdateVisuals();
}

void Slider::setHandleRect(RectTransform* rect) {
    handleRect_ = rect;
    UpdateVisuals();
}

// The fill spans the slide area from the start edge to the value, the handle sits at the value;
// both through their anchors, so they follow the slider's size.
void Slider::UpdateVisuals() {
    const int axis = AxisOf(direction_);
    const bool reversed = Reversed(direction_);
    const float t = normalizedValue();
    if (RectTransform* fill = fillRect_.get()) {
        Vector2 lo = Vector2::zero(), hi = Vector2::one();
        // At t = 0.3 the fill's anchors run from 0 to 0.3, or from 0.7 to 1 when reversed. The
        // other axis keeps the full 0 to 1.
        if (reversed) {
            lo[axis] = 1.0f - t;
        } else {
            hi[axis] = t;
        }
        fill->setAnchorMin(lo);
        fill->setAnchorMax(hi);
    }
    if (RectTransform* handle = handleRect_.get()) {
        Vector2 lo = Vector2::zero(), hi = Vector2::one();
        // Equal anchors give the handle no share of the area's length along this axis, so its own
        // sizeDelta sets its length there.
        lo[axis] = hi[axis] = reversed ? 1.0f - t : t;
        handle->setAnchorMin(lo);
        handle->setAnchorMax(hi);
    }
}

// The pointer's place along the area the handle (or the fill) moves in, else the slider itself.
void Slider::UpdateFromPointer(const PointerEventData& eventData) {
    // The area is a parent because the handle and fill move with the value and would shift the
    // scale being measured.
    const GameObject* area = gameObject();
    if (const RectTransform* h = handleRect_.get(); h && h->transform()->parent()) {
        area = h->transform()->parent()->gameObject();
    } else if (const RectTransform* f = fillRect_.get(); f && f->transform()->parent()) {
        area = f->transform()->parent()->gameObject();
    }
    if (!area) return;
    Vector2 local;
    if (!ScreenPointToElementPoint(*area, eventData.position, local)) return;
    const Rect r = ComputeLayout(*area).rect;
    const int axis = AxisOf(direction_);
    const float length = axis == 0 ? r.width : r.height;
    // The negated form also returns on a NaN length, which a plain "less than" test would let
    // through.
    if (!(std::fabs(length) > 1e-6f)) return;
    // The local point counts from the pivot, so the rect's start is subtracted. With x = -100 and
    // width 200, a local x of 50 gives 150 / 200 = 0.75, or 0.25 after the flip for RightToLeft.
    float t = ((axis == 0 ? local.x : local.y) - (axis == 0 ? r.x : r.y)) / length;
    t = Mathf::Clamp01(t);
    if (Reversed(direction_)) t = 1.0f - t;
    setNormalizedValue(t);
}

void Slider::OnPointerDown(PointerEventData& eventData) {
    // Runs before the button check so that the press count matches the release, whichever button
    // it was.
    Selectable::OnPointerDown(eventData);
    if (eventData.button != PointerButton::Left || !IsInteractable()) return;
    // A slider follows the finger from the first pixel, not after the drag threshold.
    eventData.useDragThreshold = false;
    UpdateFromPointer(eventData);
}

// Nothing to prepare: OnDrag works from the pointer's absolute position, not from a starting
// point.
void Slider::OnBeginDrag(PointerEventData& /*eventData*/) {}

void Slider::OnDrag(PointerEventData& eventData) {
    // Checked on each event, since the slider can be disabled in the middle of a drag.
    if (eventData.button != PointerButton::Left || !isActiveAndEnabled() || !IsInteractable()) return;
    UpdateFromPointer(eventData);
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    // Brings the stored value into range without notifying. The redraw after it is still needed,
    // as Set skips it for an unchanged value.
    Set(value_, false);
    UpdateVisuals();
}

void Slider::Inspect(Inspector& in) {
    InspectSelectable(in);
    in.Field("minValue", minValue_);
    in.Field("maxValue", maxValue_);
    in.Field("value", value_);
    in.Field("wholeNumbers", wholeNumbers_);
    in.Field("direction", DirectionName(direction_));
    in.Field("fillRect", fillRect_);
    in.Field("handleRect", handleRect_);
    in.Field("onValueChanged.persistent", onValueChanged.GetPersistentEventCount());
}

}  // namespace engine
