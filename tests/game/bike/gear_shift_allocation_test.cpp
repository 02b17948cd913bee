// Gear shifts on a ridden bike touch the heap no more than any other frame: the drive cut of a
// shift is a timer, not a routine with a frame and an entry of its own per shift. (The counter
// replaces operator new for this whole test binary; it only counts.)
#include <gtest/gtest.h>

#include "scenes/bike_test/bike_sounds.h"
#include "tests/game/bike/bike_fixture.h"
#include "tests/support/allocation_counter.h"

using namespace engine;

namespace {

class GearShiftAllocationTest : public bike_test_support::RideFixture {};

TEST_F(GearShiftAllocationTest, ShiftsUnderThrottleAllocateNothing) {
    if (!alloc_count::kCountingAllocations) GTEST_SKIP() << "allocation counting is off under the sanitizers";
    // With the scene's sounds: a source without a clip would log (and allocate) at every shift.
    const scenes::bike_test::BikeClips sounds = scenes::bike_test::MakeBikeClips();
    clips = &sounds;
    SpawnOnGround();
    bike->gearSpeeds = {2, 4, 6, 8, 10};
    Key(KeyCode::W, true);
    Frame();  // the key press itself goes through the input queue
    const long long before = alloc_count::Allocations();
    int cutFrames = 0;
    for (int frame = 0; frame < 60 * 4; ++frame) {
        Frame();
        cutFrames += bike->canAccelerate ? 0 : 1;
    }
    const long long allocations = alloc_count::Allocations() - before;
    EXPECT_GE(gearEvents, 4) << "the ride goes through the gears";
    EXPECT_GE(cutFrames, 4 * 17) << "each shift cuts the drive for 0.3 s";
    EXPECT_EQ(allocations, 0);
}

}  // namespace
