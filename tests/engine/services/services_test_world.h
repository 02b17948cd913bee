#pragma once
// A world with input, pointer routing and the SDK stand-ins, stepped in real-time frames.
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/services/analytics.h"
#include "engine/services/attribution.h"
#include "engine/services/mediation_ads.h"
#include "engine/services/remote_config.h"
#include "engine/services/services_system.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"

namespace engine::test {

constexpr float kFrame = 0.05f;

struct ServicesWorld {
    ServicesWorld() { Application::ResetForTests(); }
    ~ServicesWorld() { Application::ResetForTests(); }

    World world;
    InputSystem& input = world.GetSystem<InputSystem>();
    EventSystem& events = world.GetSystem<EventSystem>();
    ServicesSystem& services = world.GetSystem<ServicesSystem>();
    MediationAds& ads = services.mediationAds();

    void Step() { world.Step(kFrame); }
    void StepFor(double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += kFrame) Step();
    }
    // Starts the SDK and lets its answer arrive.
    void StartAds() {
        ads.InitializeSdk();
        StepFor(services.behaviour().initLatencySeconds + 2 * kFrame);
    }
    // Taps the placeholder's close button through the input queue.
    bool TapClose() {
        Button* b = services.placeholder().closeButton();
        if (!b) return false;
        const Rect r = b->gameObject()->GetComponent<RectTransform>()->worldRect();
        const Vector2 p{r.x + r.width / 2, r.y + r.height / 2};
        input.QueuePointerDown(0, p);
        input.QueuePointerUp(0, p);
        Step();
        return true;
    }
};

}  // namespace engine::test
