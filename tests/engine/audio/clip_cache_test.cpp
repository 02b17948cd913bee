// Synthesized clips kept for the process: the same recipe gives the same clip without making it
// again; any parameter that differs (even only in its type) gives another.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "engine/audio/clip_cache.h"
#include "engine/audio/synth.h"

using namespace engine;

namespace {

// Checks that CachedClip() runs its maker only when the recipe's key has no clip yet, returns the
// same pointer afterwards, and stores nothing when the maker returns null. Tone() is a counting
// maker: it raises the caller's counter and then builds a short sine, so the counter tells how
// often the cache really called it. Clips stay cached beyond a test, so each test that fills the
// cache needs recipe names of its own.
std::shared_ptr<AudioClip> Tone(const char* name, float frequency, int* made) {
    ++*made;
    return synth::MakeClip(name, synth::Sine(frequency, 0.01f, 8000), 8000);
}

TEST(ClipCache, TheSameRecipeGivesTheSameClipMadeOnce) {
    int made = 0;
    // Taking a float gives the int literals below one type in the key. The calls for 440, 440 and
    // 441 run the maker on the first and third, hence two clips made.
    auto key = [](float f) { return ClipRecipe("cache-test-tone").Add(8000).Add(f); };
    const auto first = CachedClip(key(440), [&] { return Tone("cache-test-tone", 440, &made); });
    const auto again = CachedClip(key(440), [&] { return Tone("cache-test-tone", 440, &made); });
    const auto other = CachedClip(key(441), [&] { return Tone("cache-test-tone", 441, &made); });
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, again);
    EXPECT_NE(first, other);
    EXPECT_EQ(made, 2);
}

TEST(ClipCache, KeysTellParametersApartByValueTypeAndPlace) {
    const std::string a = ClipRecipe("k").Add(2.0f).Add(3).key();
    EXPECT_EQ(a, ClipRecipe("k").Add(2.0f).Add(3).key());
    EXPECT_NE(a, ClipRecipe("k").Add(2.0).Add(3).key()) << "float and double";
    EXPECT_NE(a, ClipRecipe("k").Add(3).Add(2.0f).key()) << "order";
    EXPECT_NE(a, ClipRecipe("kk").Add(2.0f).Add(3).key()) << "name";
    // A name cannot run into the parameters after it.
    EXPECT_NE(ClipRecipe("ab").Add(std::string_view("c")).key(), ClipRecipe("a").Add(std::string_view("bc")).key());
}

TEST(ClipCache, AFailedMakeIsNotKept) {
    int calls = 0;
    const ClipRecipe key = ClipRecipe("cache-test-empty").Add(1);
    EXPECT_EQ(CachedClip(key, [&] { ++calls; return std::shared_ptr<AudioClip>(); }), nullptr);
    int made = 0;
    // Same key as the null result above: had that been stored, this maker would not run and
    // `calls` would stay at 1.
    EXPECT_NE(CachedClip(key, [&] { ++calls; return Tone("cache-test-empty", 200, &made); }), nullptr);
    EXPECT_EQ(calls, 2);
}

TEST(ClipCache, ThreadsAskingAtOnceAllGetTheOneKeptClip) {
    const ClipRecipe key = ClipRecipe("cache-test-threads").Add(7);
    // Sized up front so that each thread writes only its own slot, with no lock and no
    // reallocation.
    std::vector<std::shared_ptr<AudioClip>> got(8);
    std::atomic<int> made{0};
    std::vector<std::thread> threads;
    for (size_t i = 0; i < got.size(); ++i)
        threads.emplace_back([&, i] {
            got[i] = CachedClip(key, [&] {
                // Atomic because several threads may be in their makers at once. The test allows
                // more than one make, but each caller must receive the one clip that was kept.
                ++made;
                return synth::MakeClip("cache-test-threads", synth::Sine(300, 0.01f, 8000), 8000);
            });
        });
    for (std::thread& t : threads) t.join();
    for (const auto& clip : got) EXPECT_EQ(clip, got.front());
    EXPECT_GE(made.load(), 1);
    // This maker yields null, so getting the clip back proves that it came from the cache.
    EXPECT_EQ(CachedClip(key, [] { return std::shared_ptr<AudioClip>(); }), got.front());
}

}  // namespace
