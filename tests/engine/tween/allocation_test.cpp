// Running tweens allocate nothing per frame, and a new tween reuses a finished one's record.
// This binary counts every operator new while a test asks it to.
#include "tests/engine/tween/tween_fixture.h"
#include "tests/support/allocation_counter.h"

using alloc_count::g_allocations;
using alloc_count::g_counting;

namespace engine::test {
namespace {

TEST_F(TweenTest, SteadyStateAllocatesNothing) {
    if (!alloc_count::kCountingAllocations)
        GTEST_SKIP() << "allocations are counted in builds without the address sanitizer";
    std::vector<Driven> values(50);
    std::vector<Transform*> movers;
    for (int i = 0; i < 10; ++i) movers.push_back(world.CreateGameObject("m")->transform());
    for (Driven& d : values) d.To(1, 0.7f).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::InOutSine);
    for (Transform* m : movers) {
        Tweens::Move(m, {1, 2, 3}, 0.9f).SetLoops(-1);
        Tweens::LocalRotate(m, {0, 90, 0}, 1.1f).SetLoops(-1, LoopType::Incremental);
    }
    int ticks = 0;
    Tweens::Sequence()
        .Append(Tweens::Scale(movers[0], 2, 0.3f))
        .AppendCallback([&] { ++ticks; })
        .AppendInterval(0.2f)
        .SetLoops(-1);
    for (int i = 0; i < 5; ++i) tweens.Update(0.016f, 0.016f);

    g_allocations = 0;
    g_counting = true;
    for (int i = 0; i < 300; ++i) tweens.Update(0.016f, 0.016f);
    g_counting = false;
    EXPECT_EQ(g_allocations.load(), 0);
    EXPECT_GT(ticks, 5);
}

TEST_F(TweenTest, FinishedRecordsAreReused) {
    Driven d;
    for (int i = 0; i < 20; ++i) d.To(1, 0.1f);
    const int pool = tweens.poolSize();
    for (int round = 0; round < 10; ++round) {
        Frames(1);  // all complete and are removed
        EXPECT_EQ(tweens.activeCount(), 0);
        for (int i = 0; i < 10; ++i) d.To(1, 0.1f);
        for (int i = 0; i < 10; ++i) Tweens::DelayedCall(0.1f, [] {});
    }
    EXPECT_EQ(tweens.poolSize(), pool);
}

}  // namespace
}  // namespace engine::test
