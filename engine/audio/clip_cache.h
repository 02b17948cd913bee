#pragma once
// Synthesized clips kept for the life of the process, keyed by everything their samples depend
// on: a scene built again (a reload, the next test, the city after the menu) takes the clips it
// made before instead of synthesizing them anew. Clips are immutable, so one clip shared by
// several scenes and voices is safe; entries are only ever added, and a clip stays alive while
// anything still plays it. Safe to call from several threads.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/audio/audio_clip.h"

namespace engine {

// The key: a clip's name and each parameter of its recipe, in order, compared bit for bit.
class ClipRecipe {
public:
    explicit ClipRecipe(std::string_view name) { Add(name); }

    ClipRecipe& Add(std::string_view text) {
        Add(static_cast<uint64_t>(text.size()));
        key_.append(text);
        return *this;
    }
    template <class T, class = std::enable_if_t<std::is_arithmetic_v<T> || std::is_enum_v<T>>>
    ClipRecipe& Add(T value) {
        key_.push_back(static_cast<char>(sizeof(T)));  // 2.0f and 2.0 are different recipes
        key_.append(reinterpret_cast<const char*>(&value), sizeof(T));
        return *this;
    }

    const std::string& key() const { return key_; }

private:
    std::string key_;
};

namespace detail {
std::shared_ptr<AudioClip> FindCachedClip(const std::string& key);
// Keeps `clip` under `key` unless another was kept first; returns the one kept.
std::shared_ptr<AudioClip> KeepCachedClip(const std::string& key, std::shared_ptr<AudioClip> clip);
}  // namespace detail

// The clip made from `recipe`: the kept one, or `make()`'s, kept for next time. A maker that
// fails (null) is asked again next time.
template <class Make>
std::shared_ptr<AudioClip> CachedClip(const ClipRecipe& recipe, Make&& make) {
    if (std::shared_ptr<AudioClip> kept = detail::FindCachedClip(recipe.key())) return kept;
    std::shared_ptr<AudioClip> clip = make();
    if (!clip) return clip;
    return detail::KeepCachedClip(recipe.key(), std::move(clip));
}

// How many clips are kept (for tests and memory reports).
size_t CachedClipCount();

}  // namespace engine
