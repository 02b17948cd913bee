// The input provider's keys and hold buttons, and the hold button under several pointers.
#include <gtest/gtest.h>

#include <array>

#include "engine/core/core.h"
#include "engine/sim/simulation.h"
#include "game/bike/bike_input_provider.h"
#include "game/bike/ui_button_torvik_pro.h"
#include "scenes/bike_test/bike_test_scene.h"
#include "tests/game/bike/bike_fixture.h"

using namespace engine;
using Torvik_Pro::BikeInputProvider;
using Torvik_Pro::TorvikBikeControllerPro;
using Torvik_Pro::UiButton_Torvik_Pro;

namespace {

// Raw pointers into one world, so a Rig is good only while the Simulation that made it lives. The
// index into buttons is the same index as into kInputs, and the first test relies on that to pair
// a button with its key.
struct Rig {
    TorvikBikeControllerPro* bike = nullptr;
    BikeInputProvider* provider = nullptr;
    std::array<UiButton_Torvik_Pro*, 6> buttons{};
};

// Wires a bare bike to a provider with the default keys and six hold buttons, before any frame has
// run. The order of the assignments must stay that of kInputs: buttons[3] is steering left, just
// as kInputs[3] is the A key.
Rig MakeRig(World& world) {
    Rig r;
    r.bike = bike_test_support::MakeBareBike(world).bike;
    r.provider = world.CreateGameObject("Input")->AddComponent<BikeInputProvider>();
    r.provider->torvikBikeControllerPro = r.bike;
    r.provider->setDefaultInput();
    for (auto& b : r.buttons) b = world.CreateGameObject("Hold")->AddComponent<UiButton_Torvik_Pro>();
    BikeInputProvider& p = *r.provider;
    p.AccelerateButton = r.buttons[0];
    p.ReverseButton = r.buttons[1];
    p.HandBrakeButton = r.buttons[2];
    p.SteeringLeftButton = r.buttons[3];
    p.SteeringRightButton = r.buttons[4];
    p.WheelieButton = r.buttons[5];
    return r;
}

// The six inputs in order: the default key, and where the value lands.
struct Input {
    KeyCode key;
    // Pointers to members let one loop read the same input in two places: the provider's own value
    // here, and below it the value handed to the bike.
    float BikeInputProvider::*own;
    float TorvikBikeControllerPro::BikeInput::*bike;
};
constexpr Input kInputs[] = {
    {KeyCode::W, &BikeInputProvider::Accelerate, &TorvikBikeControllerPro::BikeInput::Accelerate},
    {KeyCode::S, &BikeInputProvider::Reverse, &TorvikBikeControllerPro::BikeInput::Reverse},
    {KeyCode::Space, &BikeInputProvider::HandBrake, &TorvikBikeControllerPro::BikeInput::HandBrake},
    {KeyCode::A, &BikeInputProvider::SteeringLeft, &TorvikBikeControllerPro::BikeInput::SteeringLeft},
    {KeyCode::D, &BikeInputProvider::SteeringRight, &TorvikBikeControllerPro::BikeInput::SteeringRight},
    {KeyCode::LeftShift, &BikeInputProvider::Wheelie, &TorvikBikeControllerPro::BikeInput::Wheelie},
};

// Runs six inputs times four hold states, 24 worlds in all, and reads back all six values in each,
// so an input wired to the wrong field fails as well as a dead one.
TEST(BikeInput, KeyOrButtonGivesOneForEachOfTheSixInputs) {
    struct Case {
        bool key, button;
        float value;
    };
    // Key and button together still give 1, not 2: the two sources are not added up.
    const Case cases[] = {{false, false, 0}, {true, false, 1}, {false, true, 1}, {true, true, 1}};
    for (int i = 0; i < 6; ++i) {
        for (const Case& c : cases) {
            // A new world per case, so no key or button held in one case carries over into the
            // next.
            Simulation sim;
            Rig r = MakeRig(sim.world());
            if (c.key) sim.KeyDown(kInputs[i].key);
            // Set directly, without pointer events; how the button comes to be pressed is covered
            // by the last test.
            r.buttons[static_cast<size_t>(i)]->isPressed = c.button;
            sim.Frame();
            for (int j = 0; j < 6; ++j) {
                // With i = 3 and the key down, steering left must read 1 and the other five 0.
                const float want = j == i ? c.value : 0.0f;
                EXPECT_EQ(r.provider->*kInputs[j].own, want) << "input " << i << " reading " << j;
                EXPECT_EQ(r.bike->bikeInput.*kInputs[j].bike, want) << "input " << i << " reading " << j;
            }
        }
    }
}

// The provider here gets neither setDefaultInput nor buttons, so its keys are unset and its button
// references empty. All six default keys are down, and none of them may reach the bike.
TEST(BikeInput, UnsetKeysAndButtonsAreNeverHeld) {
    Simulation sim;
    TorvikBikeControllerPro* bike = bike_test_support::MakeBareBike(sim.world()).bike;
    auto* provider = sim.world().CreateGameObject("Input")->AddComponent<BikeInputProvider>();
    provider->torvikBikeControllerPro = bike;
    for (const Input& in : kInputs) sim.KeyDown(in.key);
    sim.Frame();
    for (const Input& in : kInputs) EXPECT_EQ(bike->bikeInput.*in.bike, 0.0f);
}

TEST(BikeInput, ADisabledProviderLeavesTheLastValuesUntilItRunsAgain) {
    Simulation sim;
    Rig r = MakeRig(sim.world());
    sim.KeyDown(KeyCode::W);
    sim.Frame();
    r.provider->setEnabled(false);
    sim.KeyUp(KeyCode::W);
    // The key is already up, so a provider that still ran would have written 0 during these
    // frames.
    sim.Frames(5);
    EXPECT_EQ(r.bike->bikeInput.Accelerate, 1.0f) << "an empty tank keeps the throttle the provider saw last";
    r.provider->setEnabled(true);
    // Enabling alone is not what is checked: the released key shows up on the bike after the next
    // frame.
    sim.Frame();
    EXPECT_EQ(r.bike->bikeInput.Accelerate, 0.0f);
}

// The scene's throttle button, held by two fingers and the mouse in turn.
TEST(BikeInput, AHoldButtonStaysPressedUntilTheLastPointerLifts) {
    Simulation sim;
    scenes::RegisterBikeTestScene(sim.world().scenes());
    ASSERT_TRUE(sim.world().scenes().LoadNow(scenes::kBikeTestSceneName));
    sim.Frame();
    GameObject* go = sim.world().Find(scenes::BikeTestLayout::kAccelerate.name);
    ASSERT_NE(go, nullptr);
    auto* button = go->GetComponent<UiButton_Torvik_Pro>();
    int downs = 0, ups = 0;
    button->onButtonDown.AddListener([&downs] { ++downs; });
    button->onButtonUp.AddListener([&ups] { ++ups; });
    Vector2 centre;
    ASSERT_TRUE(sim.ElementCenter(go, centre));

    sim.PointerDown(0, centre);
    sim.Frame();
    EXPECT_TRUE(button->isPressed);
    sim.PointerDown(1, centre + Vector2(10, 10));
    sim.Frame();
    sim.PointerUp(0, centre);
    sim.Frame();
    EXPECT_TRUE(button->isPressed) << "the second finger still holds it";
    sim.PointerMove(1, {5, 700});  // slides off the button: it keeps the press
    sim.Frame();
    EXPECT_TRUE(button->isPressed);
    sim.PointerUp(1, {5, 700});
    sim.Frame();
    EXPECT_FALSE(button->isPressed);
    // The two fingers overlapped, so the events mark the first press and the last release: two
    // fingers, one down and one up.
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(ups, 1);

    ASSERT_TRUE(sim.Press(go, -1));  // the mouse
    sim.Frame();
    EXPECT_TRUE(button->isPressed);
    ASSERT_TRUE(sim.Release(go, -1));
    sim.Frame();
    EXPECT_FALSE(button->isPressed);
    EXPECT_EQ(downs, 2);
    EXPECT_EQ(ups, 2);
    EXPECT_EQ(button->holdCount(), 2) << "holds, not fingers";
}

}  // namespace
