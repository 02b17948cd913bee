// Which casters the shadow map keeps: none while the light's box moves (and then no tracking
// and no allocation, however many new casters pass through), the still ones once it stands.
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/shadow_caster_cache.h"
#include "tests/support/allocation_counter.h"

using namespace engine;

namespace {

Matrix4x4 BoxAt(float x) { return Matrix4x4::Translate({x, 0, 0}); }

ShadowCasterKey KeyAt(float x) {
    ShadowCasterKey k;
    k.mesh = 1;
    k.model = Matrix4x4::Translate({x, 0, 0});
    return k;
}

TEST(ShadowCasterCacheTest, AMovingBoxKeepsNothingAndTracksNothing) {
    ShadowCasterCache cache;
    std::vector<int> owners(4096);
    const auto frame = [&](int f, float boxX) {
        cache.Begin(BoxAt(boxX));
        // Forty casters in the box, a new forty each frame (a ride through a city).
        for (int i = 0; i < 40; ++i) cache.Note(i, &owners[static_cast<size_t>((f * 40 + i) % 4096)], KeyAt(static_cast<float>(i)));
        return cache.Decide();
    };
    for (int f = 0; f < 20; ++f) EXPECT_EQ(frame(f, static_cast<float>(f)), ShadowCasterCache::Plan::DrawAll);
    if (alloc_count::kCountingAllocations) {
        alloc_count::g_allocations = 0;
        alloc_count::g_counting = true;
        for (int f = 20; f < 100; ++f) frame(f, static_cast<float>(f));
        alloc_count::g_counting = false;
        EXPECT_EQ(alloc_count::g_allocations.load(), 0);
    }
}

TEST(ShadowCasterCacheTest, OnceTheBoxStandsTheStillCastersAreKept) {
    ShadowCasterCache cache;
    int still = 0, mover = 0;
    const auto frame = [&](int f, float boxX) {
        cache.Begin(BoxAt(boxX));
        cache.Note(0, &still, KeyAt(5));
        cache.Note(1, &mover, KeyAt(static_cast<float>(f)));
        return cache.Decide();
    };
    for (int f = 0; f < 30; ++f) EXPECT_EQ(frame(f, static_cast<float>(f)), ShadowCasterCache::Plan::DrawAll) << f;
    // The box stops at 30: tracked again from the frame it stands, kept after the still frames.
    std::vector<ShadowCasterCache::Plan> plans;
    for (int f = 30; f < 30 + ShadowCasterCache::kStillFrames + 4; ++f) plans.push_back(frame(f, 30));
    size_t rebuild = 0;
    while (rebuild < plans.size() && plans[rebuild] != ShadowCasterCache::Plan::Rebuild) ++rebuild;
    ASSERT_LT(rebuild, plans.size()) << "the still caster joins the kept map";
    for (size_t i = 0; i < rebuild; ++i) EXPECT_EQ(plans[i], ShadowCasterCache::Plan::DrawAll);
    for (size_t i = rebuild + 1; i < plans.size(); ++i) EXPECT_EQ(plans[i], ShadowCasterCache::Plan::Reuse);
    ASSERT_EQ(cache.noted().size(), 2u);
    EXPECT_TRUE(cache.noted()[0].cached);
    EXPECT_FALSE(cache.noted()[1].cached) << "the moving one is drawn over the kept map";
}

}  // namespace
