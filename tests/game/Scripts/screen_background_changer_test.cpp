// The loading screen's background cycler: one picture per interval in order, wrapping; a new
// enabling starts from the first; a missing image or list is reported once per enabling.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/core.h"
#include "engine/sim/simulation.h"
#include "engine/ui/image.h"
#include "game/Scripts/screen_background_changer.h"

using namespace engine;

namespace {

// Each call makes a separate sprite; the tests compare the names, not the pointers.
SpriteRef Picture(const char* name) {
    auto s = std::make_shared<Sprite>();
    s->name = name;
    return s;
}

struct Cycler : ::testing::Test {
    Simulation sim;
    GameObject* screen = nullptr;
    Image* image = nullptr;
    ScreenBackgroundChanger* changer = nullptr;
    std::vector<SpriteRef> pictures{Picture("a"), Picture("b"), Picture("c")};

    // The object is hidden before the changer is added, so nothing is enabled until a test calls
    // SetActive(true) with the fields filled in. A second call builds another object and leaves
    // the earlier one in the world. The count may be at most 3, the size of pictures.
    void Build(bool withImage, size_t count) {
        SceneBuildScope scope(sim.world());
        screen = sim.world().CreateGameObject("Loading");
        screen->SetActive(false);
        image = screen->AddComponent<Image>();
        changer = screen->AddComponent<ScreenBackgroundChanger>();
        if (withImage) changer->backgroundImage = image;
        changer->backgroundImages.assign(pictures.begin(), pictures.begin() + static_cast<long>(count));
    }
    std::string Shown() const { return image->sprite() ? image->sprite()->name : "none"; }
};

TEST_F(Cycler, ShowsEachPictureForItsIntervalAndStartsOverWhenEnabledAgain) {
    Build(true, 3);
    screen->SetActive(true);
    EXPECT_EQ(Shown(), "a") << "the first at once";
    // The run ends on "b", so that enabling again tells a restart ("a") from a resumed loop ("c").
    const char* expected[] = {"b", "c", "a", "b"};
    for (const char* e : expected) {
        sim.Seconds(1.0);
        EXPECT_EQ(Shown(), e);
    }
    screen->SetActive(false);
    sim.Seconds(2.0);
    EXPECT_EQ(Shown(), "b") << "no loop while hidden";
    screen->SetActive(true);
    EXPECT_EQ(Shown(), "a");
    // A loop left over from the first enabling would add a second change here and show "c".
    sim.Seconds(1.0);
    EXPECT_EQ(Shown(), "b") << "one loop per enabling: one change per interval";
}

TEST_F(Cycler, AMissingImageOrAnEmptyListIsReportedOncePerEnabling) {
    for (const bool withImage : {false, true}) {
        sim.log().Clear();
        Build(withImage, withImage ? 0 : 3);
        screen->SetActive(true);
        sim.Seconds(2.0);
        screen->SetActive(false);
        screen->SetActive(true);
        // Two enablings give two messages. In the second pass the first pass's screen is still
        // active, so the count also shows that it stays quiet after its own report.
        EXPECT_EQ(sim.log().Count("Please assign the background image and at least one background sprite."), 2);
        EXPECT_EQ(Shown(), "none");
    }
}

}  // namespace
