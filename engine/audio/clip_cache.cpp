/*
 * Holds finished clips in one process-wide map, where lookup and insertion lock separately, so a
 * clip can be synthesized in between without blocking other threads.
 */
#include "engine/audio/clip_cache.h"

#include <mutex>
#include <unordered_map>

namespace engine {

namespace {
struct Cache {
    std::mutex mutex;
    std::unordered_map<std::string, std::shared_ptr<AudioClip>> clips;
};

Cache& TheCache() {
    static Cache cache;
    return cache;
}
}  // namespace

namespace detail {

std::shared_ptr<AudioClip> FindCachedClip(const std::string& key) {
    Cache& c = TheCache();
    const std::lock_guard<std::mutex> lock(c.mutex);
    const auto it = c.clips.find(key);
    return it == c.clips.end() ? nullptr : it->second;
}

std::shared_ptr<AudioClip> KeepCachedClip(const std::string& key, std::shared_ptr<AudioClip> clip) {
    Cache& c = TheCache();
    const std::lock_guard<std::mutex> lock(c.mutex);
    // Two threads may both miss a key and make the clip; try_emplace keeps the first, and both
    // callers receive that one.
    return c.clips.try_emplace(key, std::move(clip)).first->second;
}

}  // namespace detail

size_t CachedClipCount() {
    Cache& c = TheCache();
    const std::lock_guard<std::mutex> lock(c.mutex);
    return c.clips.size();
}

}  // namespace engine
