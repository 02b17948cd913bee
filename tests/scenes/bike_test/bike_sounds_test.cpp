// The bikes' clips are synthesized once per process and shared by every later build, sample for
// sample what a fresh synthesis gives.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/audio/audio_clip.h"
#include "scenes/bike_test/bike_sounds.h"

namespace {

using scenes::bike_test::BikeClips;

TEST(BikeSounds, LaterBuildsShareTheFirstBuildsClipsWhichMatchAFreshSynthesis) {
    const BikeClips first = scenes::bike_test::MakeBikeClips();
    const BikeClips again = scenes::bike_test::MakeBikeClips();
    // This call makes its own clips instead of handing out the shared ones, which gives the
    // samples below something independent to be compared with.
    const BikeClips fresh = scenes::bike_test::SynthesizeBikeClips();
    const engine::AudioClip* kept[] = {first.engine.get(), first.gearShift.get(), first.skid.get()};
    const engine::AudioClip* shared[] = {again.engine.get(), again.gearShift.get(), again.skid.get()};
    const engine::AudioClip* made[] = {fresh.engine.get(), fresh.gearShift.get(), fresh.skid.get()};
    for (int i = 0; i < 3; ++i) {
        // Asserted, not just expected, because the lines below dereference both pointers.
        ASSERT_NE(kept[i], nullptr);
        ASSERT_NE(made[i], nullptr);
        EXPECT_EQ(kept[i], shared[i]) << kept[i]->name();
        // Were these the same object, the comparison of samples would only compare a clip with
        // itself.
        EXPECT_NE(kept[i], made[i]);
        EXPECT_EQ(kept[i]->name(), made[i]->name());
        EXPECT_EQ(kept[i]->frequency(), made[i]->frequency());
        // Fails on a differing length as well as on any differing sample.
        EXPECT_TRUE(std::ranges::equal(kept[i]->data(), made[i]->data())) << kept[i]->name();
    }
}

}  // namespace
