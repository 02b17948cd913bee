// Scripts click buttons by path: on an overlay canvas at the element's rect, on a world-space
// canvas (the phone in the rider's hand) where its camera shows the element.
#include <gtest/gtest.h>

#include "engine/core/transform.h"
#include "engine/graphics/camera.h"
#include "engine/sim/script.h"
#include "engine/sim/simulation.h"
#include "engine/sim/ui_locate.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace {

struct PhoneScene {
    Camera* camera = nullptr;
    Canvas* canvas = nullptr;
    GameObject* button = nullptr;
    int clicks = 0;
};

// A camera at the origin looking down +z; a 1 m x 0.5 m canvas `z` metres ahead (0.01 m a unit),
// with a 100 x 100 button `offsetX` units right of its centre.
void Build(Simulation& sim, PhoneScene& s, float z, float offsetX) {
    World& w = sim.world();
    s.camera = w.CreateGameObject("Camera")->AddComponent<Camera>();
    GameObject* screen = w.CreateGameObject("Screen");
    screen->AddComponent<RectTransform>()->setSizeDelta({100, 50});
    s.canvas = screen->AddComponent<Canvas>();
    s.canvas->setRenderMode(RenderMode::WorldSpace);
    s.canvas->setWorldCamera(s.camera);
    screen->transform()->setPosition({0, 0, z});
    screen->transform()->setLocalScale({0.01f, 0.01f, 0.01f});
    s.button = w.CreateGameObject("Accept", screen->transform());
    auto* rt = s.button->AddComponent<RectTransform>();
    rt->setSizeDelta({20, 20});
    rt->setAnchoredPosition({offsetX, 0});
    s.button->AddComponent<Image>();
    s.button->AddComponent<Button>()->onClick.AddListener([&s] { ++s.clicks; });
}

TEST(UiLocate, WorldSpaceElementsAreFoundThroughTheirCamera) {
    struct Case {
        const char* name;
        float z;
        float offsetX;
        bool cameraOn;
        bool found;
    };
    const Case cases[] = {
        {"ahead, centred", 2, 0, true, true},
        {"ahead, to the right", 2, 30, true, true},
        {"behind the camera", -2, 0, true, false},
        {"far off to the side, off the screen", 2, 40000, true, false},
        {"its camera switched off", 2, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Simulation sim;
        PhoneScene s;
        Build(sim, s, c.z, c.offsetX);
        s.camera->gameObject()->SetActive(c.cameraOn);
        sim.Frame();
        Vector2 p;
        ASSERT_EQ(UiElementCenter(s.button, p), c.found);
        if (!c.found) continue;
        const Vector3 expected = s.camera->WorldToScreenPoint({c.offsetX * 0.01f, 0, c.z});
        EXPECT_NEAR(p.x, expected.x, 0.5f);
        EXPECT_NEAR(p.y, expected.y, 0.5f);
        // The click lands on the button itself.
        ASSERT_TRUE(sim.Apply(ParseScript("0 click Screen/Accept").commands.at(0)));
        sim.Frame();
        EXPECT_EQ(s.clicks, 1);
    }
}

TEST(UiLocate, OverlayElementsAreFoundAtTheirRect) {
    Simulation sim;
    GameObject* hud = sim.world().CreateGameObject("HUD");
    hud->AddComponent<RectTransform>();
    hud->AddComponent<Canvas>();
    GameObject* button = sim.world().CreateGameObject("Pause", hud->transform());
    auto* rt = button->AddComponent<RectTransform>();
    rt->setAnchorMin({0, 0});
    rt->setAnchorMax({0, 0});
    rt->setPivot({0, 0});
    rt->setAnchoredPosition({100, 50});
    rt->setSizeDelta({40, 20});
    sim.Frame();
    Vector2 p;
    ASSERT_TRUE(UiElementCenter(button, p));
    EXPECT_NEAR(p.x, 120, 0.5f);
    EXPECT_NEAR(p.y, 60, 0.5f);
}

}  // namespace
}  // namespace engine
