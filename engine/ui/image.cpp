/*
 * Keeps an image's fill settings consistent with each other and fits its rect to the sprite. The
 * fill method decides how many origins exist, so both setters check against the same count. Values
 * refused by a setter leave the state unchanged.
 */
#include "engine/ui/image.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/ui/rect_transform.h"

namespace engine {

namespace {
int OriginCount(Image::FillMethod m) {
    return (m == Image::FillMethod::Horizontal || m == Image::FillMethod::Vertical) ? 2 : 4;
}

const char* MethodName(Image::FillMethod m) {
    switch (m) {
        case Image::FillMethod::Horizontal: return "Horizontal";
        case Image::FillMethod::Vertical: return "Vertical";
        case Image::FillMethod::Radial90: return "Radial90";
        case Image::FillMethod::Radial180: return "Radial180";
        case Image::FillMethod::Radial360: return "Radial360";
    }
    return "?";
}
}  // namespace

void Image::setFillMethod(FillMethod method) {
    fillMethod_ = method;
    // Only the number is checked: 3 survives a change from Radial360 to Radial90 but then means
    // BottomRight instead of Left, while a change to Horizontal resets it to 0.
    if (fillOrigin_ >= OriginCount(method)) fillOrigin_ = 0;
}

void Image::setFillOrigin(int origin) {
    // The range follows the current method, so set the method before an origin that only the new
    // one allows.
    if (origin < 0 || origin >= OriginCount(fillMethod_)) {
        Log::Warning(Log::Str("Image '", name(), "': fill origin ", origin, " is not valid for ",
                              MethodName(fillMethod_), "; it stays ", fillOrigin_));
        return;
    }
    fillOrigin_ = origin;
}

void Image::setFillAmount(float amount) {
    if (std::isnan(amount)) {
        Log::Warning(Log::Str("Image '", name(), "': NaN fill amount refused"));
        return;
    }
    fillAmount_ = Mathf::Clamp01(amount);
}

void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!sprite_ || !rt) return;
    // Anchors that coincide add no share of the parent's size, so sizeDelta alone becomes the
    // rect's size; an element that was stretched stops following its parent.
    rt->setAnchorMax(rt->anchorMin());
    rt->setSizeDelta(sprite_->size);
}

void Image::Inspect(Inspector& in) {
    InspectGraphic(in);
    in.Asset("sprite", sprite_);
    in.Field("type", type_ == Type::Simple ? "Simple" : "Filled");
    in.Field("fillMethod", MethodName(fillMethod_));
    in.Field("fillOrigin", fillOrigin_);
    in.Field("fillAmount", fillAmount_);
    in.Field("fillClockwise", fillClockwise_);
    in.Field("preserveAspect", preserveAspect_);
}

}  // namespace engine
