#pragma once
// A sprite (or a flat colour when there is none) filling its rect, optionally drawn only in part:
// a Filled image shows fillAmount of itself, grown from fillOrigin along fillMethod.
#include "engine/ui/graphic.h"
#include "engine/ui/sprite.h"

namespace engine {

class Image final : public Graphic {
public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
    // fillOrigin values, by method.
    struct OriginHorizontal { enum : int { Left = 0, Right = 1 }; };
    struct OriginVertical { enum : int { Bottom = 0, Top = 1 }; };
    struct Origin90 { enum : int { BottomLeft = 0, TopLeft = 1, TopRight = 2, BottomRight = 3 }; };
    struct Origin180 { enum : int { Bottom = 0, Left = 1, Top = 2, Right = 3 }; };
    struct Origin360 { enum : int { Bottom = 0, Right = 1, Top = 2, Left = 3 }; };

    Image() = default;

    const SpriteRef& sprite() const { return sprite_; }
    void setSprite(SpriteRef sprite) { sprite_ = std::move(sprite); }
    Type type() const { return type_; }
    void setType(Type t) { type_ = t; }
    FillMethod fillMethod() const { return fillMethod_; }
    // Keeps fillOrigin when it is valid for the new method, else resets it to 0.
    void setFillMethod(FillMethod method);
    int fillOrigin() const { return fillOrigin_; }
    // 0..1 for Horizontal and Vertical, 0..3 for the radial methods; anything else is refused
    // with a warning.
    void setFillOrigin(int origin);
    float fillAmount() const { return fillAmount_; }
    // Clamped to 0..1; NaN is refused with a warning.
    void setFillAmount(float amount);
    bool fillClockwise() const { return fillClockwise_; }
    void setFillClockwise(bool value) { fillClockwise_ = value; }
    bool preserveAspect() const { return preserveAspect_; }
    void setPreserveAspect(bool value) { preserveAspect_ = value; }

    // Sizes the rect to the sprite's pixel size (nothing without a sprite or a RectTransform).
    void SetNativeSize();

    void Inspect(Inspector& in) override;

private:
    SpriteRef sprite_;
    Type type_ = Type::Simple;
    FillMethod fillMethod_ = FillMethod::Radial360;
    int fillOrigin_ = 0;
    float fillAmount_ = 1.0f;
    bool fillClockwise_ = true;
    bool preserveAspect_ = false;
};

}  // namespace engine
