#pragma once
// An on/off element: a click flips isOn and calls onValueChanged; the check graphic is shown
// while on.
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/ui/selectable.h"

namespace engine {

class Toggle final : public Selectable, public IPointerClickHandler {
public:
    Toggle() = default;

    Event<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void setIsOn(bool value) { Set(value, true); }
    void SetIsOnWithoutNotify(bool value) { Set(value, false); }
    Graphic* graphic() const { return graphic_.get(); }
    void setGraphic(Graphic* g);

    void OnPointerClick(PointerEventData& eventData) override;
    void OnEnable() override;
    void Inspect(Inspector& in) override;

private:
    void Set(bool value, bool notify);
    void UpdateGraphic();

    bool isOn_ = true;
    Ref<Graphic> graphic_;
};

}  // namespace engine
