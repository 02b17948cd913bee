#include "engine/render/shadow_caster_cache.h"

#include <cstring>

namespace engine {

namespace {

// Bit for bit: anything else may move a depth by a step, and the cache must be exact.
bool SameMatrix(const Matrix4x4& a, const Matrix4x4& b) { return std::memcmp(a.m, b.m, sizeof(a.m)) == 0; }

// Tracks of renderers not seen for this many frames are dropped.
constexpr unsigned kForgetAfter = 300;

}  // namespace

bool ShadowCasterKey::SameAs(const ShadowCasterKey& o) const {
    return mesh == o.mesh && meshVersion == o.meshVersion && doubleSided == o.doubleSided && SameMatrix(model, o.model);
}

void ShadowCasterCache::Begin(const Matrix4x4& lightViewProj) {
    ++frame_;
    viewProj_ = lightViewProj;
    noted_.clear();
    notedTracks_.clear();
    cachedSeen_ = 0;
    cachedChanged_ = false;
    // A box that moved, away from the one the cache was made for, leaves nothing to keep this
    // frame: casters are not tracked then, so riding through a city (new casters every frame)
    // allocates no tracks. They are tracked again once the box stands.
    const bool boxStill = haveLast_ && SameMatrix(viewProj_, lastViewProj_);
    tracking_ = boxStill || (built_ && SameMatrix(viewProj_, cacheViewProj_));
    if (frame_ % kForgetAfter == 0) {
        for (auto it = tracks_.begin(); it != tracks_.end();) {
            if (frame_ - it->second.lastSeen > kForgetAfter) it = tracks_.erase(it);
            else ++it;
        }
    }
}

void ShadowCasterCache::Note(int item, const void* who, const ShadowCasterKey& key) {
    if (!tracking_) {
        noted_.push_back({item, false});
        return;
    }
    auto [it, inserted] = tracks_.try_emplace(who);
    Track& t = it->second;
    const bool inCache = built_ && t.generation == generation_;
    if (inserted || !t.key.SameAs(key)) {
        t.key = key;
        t.stillFrames = 0;
        if (inCache) cachedChanged_ = true;
        t.generation = 0;
    } else {
        if (t.stillFrames < kStillFrames) ++t.stillFrames;
        if (inCache) ++cachedSeen_;
    }
    t.lastSeen = frame_;
    noted_.push_back({item, false});
    notedTracks_.push_back(&t);
}

ShadowCasterCache::Plan ShadowCasterCache::Decide() {
    const bool boxStill = haveLast_ && SameMatrix(viewProj_, lastViewProj_);
    lastViewProj_ = viewProj_;
    haveLast_ = true;
    if (!tracking_) {
        built_ = false;
        return Plan::DrawAll;
    }

    // The cached map is exact while it was made for this box and every caster in it is here,
    // unchanged (a caster gone, moved, turned or with new triangles breaks it).
    const bool valid = built_ && SameMatrix(viewProj_, cacheViewProj_) && !cachedChanged_ && cachedSeen_ == cachedCount_;
    bool stillOutside = false;  // a caster that has come to rest since the cache was made
    int still = 0;
    for (const Track* t : notedTracks_) {
        if (t->stillFrames < kStillFrames) continue;
        ++still;
        if (!valid || t->generation != generation_) stillOutside = true;
    }

    if (valid && !stillOutside) {
        for (size_t i = 0; i < noted_.size(); ++i) noted_[i].cached = notedTracks_[i]->generation == generation_;
        return Plan::Reuse;
    }
    // While the box moves (the camera does) a cache would be redrawn every frame for nothing.
    if (still == 0 || (!valid && !boxStill)) {
        built_ = false;
        return Plan::DrawAll;
    }
    ++generation_;
    cachedCount_ = 0;
    for (size_t i = 0; i < noted_.size(); ++i) {
        Track* t = notedTracks_[i];
        if (t->stillFrames < kStillFrames) continue;
        t->generation = generation_;
        noted_[i].cached = true;
        ++cachedCount_;
    }
    cacheViewProj_ = viewProj_;
    built_ = true;
    return Plan::Rebuild;
}

}  // namespace engine
