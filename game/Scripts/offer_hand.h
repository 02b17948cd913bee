#pragma once
// The phone's tutorial hand points at the order page's Accept button. The order cycle and the
// phone button show and hide it by their own steps, which leave it shown after the accept, over
// the pickup notice that replaced the offer; this keeps it seen only while the offer (and so
// the button it points at) is on the phone.
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class CanvasGroup;
}  // namespace engine

class OfferHand : public engine::Component {
public:
    engine::Ref<engine::CanvasGroup> group;  // on the hand, set by the scene

    // Whether the current order's offer notice is up on the phone.
    static bool OfferShown();

    void LateUpdate() override;
    void Inspect(engine::Inspector& in) override;
};
