#pragma once
// The van's on-screen pedals: every frame, while the van's controller takes input, the held
// hold buttons become its throttle, brake (reverse once stopped), steering and hand brake,
// together with the keys (W/S/A/D or the arrows, Space) so a keyboard drives it too.
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class VehicleController;
}  // namespace engine

namespace Torvik_Pro {
class UiButton_Torvik_Pro;
}  // namespace Torvik_Pro

class VanPedals : public engine::Component {
public:
    engine::Ref<engine::VehicleController> vehicle;
    bool useKeys = true;
    engine::Ref<Torvik_Pro::UiButton_Torvik_Pro> throttleButton;
    engine::Ref<Torvik_Pro::UiButton_Torvik_Pro> brakeButton;
    engine::Ref<Torvik_Pro::UiButton_Torvik_Pro> steerLeftButton;
    engine::Ref<Torvik_Pro::UiButton_Torvik_Pro> steerRightButton;
    engine::Ref<Torvik_Pro::UiButton_Torvik_Pro> handBrakeButton;

    void Update() override;
    void Inspect(engine::Inspector& in) override;
};
