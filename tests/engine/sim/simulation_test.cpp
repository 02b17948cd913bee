// Stepping by time: whole frames are counted, so float frame times add no sliver of a frame.
#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/sim/simulation.h"

namespace engine {
namespace {

TEST(Simulation, SecondsRunsTheFramesThatCoverTheTimeAndNoSliverMore) {
    const struct {
        double seconds;
        float dt;
        int frames;
        float lastDt;
    } cases[] = {
        {2.0, 0.02f, 100, 0.02f},
        {200.0, 0.02f, 10000, 0.02f},
        {2.0, 1.0f / 60, 120, 1.0f / 60},
        {0.05, 0.02f, 3, 0.01f},
        {1.0, 0.3f, 4, 0.1f},
        {0.0, 0.02f, 0, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.seconds << " s at " << c.dt);
        Simulation sim;
        sim.Seconds(c.seconds, c.dt);
        EXPECT_EQ(sim.world().time().frameCount, c.frames);
        if (c.frames > 0) {
            EXPECT_NEAR(sim.world().time().unscaledDeltaTime, c.lastDt, 1e-6);
        }
    }
}

}  // namespace
}  // namespace engine
