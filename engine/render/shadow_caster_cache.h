#pragma once
// Which shadow casters stand still, so that the part of the shadow map they make can be drawn
// once and reused for as long as neither the light's box nor any of them changes. Filling the
// map with a whole city every frame costs a software rasteriser far more than copying it; the
// casters that move are drawn over the copy each frame. The map comes out exactly as if every
// caster were drawn at once: a depth-only pass keeps the nearest depth, whatever the order.
//
// Per frame: Begin with the light's box, Note every caster inside it, then Decide; noted()
// then says which casters are (or go) in the cached part.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/math/matrix4x4.h"

namespace engine {

// Everything a caster's depth depends on: its triangles, where they are, and the face culling.
struct ShadowCasterKey {
    uint64_t mesh = 0;
    uint64_t meshVersion = 0;
    Matrix4x4 model;
    bool doubleSided = false;
    bool SameAs(const ShadowCasterKey& other) const;
};

class ShadowCasterCache {
public:
    enum class Plan {
        DrawAll,  // no usable cache: every caster straight into the map
        Rebuild,  // draw the cached casters into the cache's map, then go on as Reuse
        Reuse,    // the cache's map holds the cached casters; draw only the others over it
    };
    struct Noted {
        int item;
        bool cached;
    };
    // A caster unchanged for this many frames joins the cache at the next rebuild; one that
    // reaches it outside the cache triggers that rebuild (a bike parked after a ride).
    static constexpr int kStillFrames = 10;

    ShadowCasterCache() {
        tracks_.reserve(1024);
        noted_.reserve(1024);
        notedTracks_.reserve(1024);
    }

    void Begin(const Matrix4x4& lightViewProj);
    // `who` identifies the caster from frame to frame (its renderer); `item` is handed back.
    void Note(int item, const void* who, const ShadowCasterKey& key);
    Plan Decide();
    const std::vector<Noted>& noted() const { return noted_; }
    // The cached map is gone (recreated, or shadows were off): nothing in it can be trusted.
    void Invalidate() { built_ = false; }

private:
    struct Track {
        ShadowCasterKey key;
        unsigned lastSeen = 0;
        int stillFrames = 0;
        unsigned generation = 0;  // equal to generation_ while in the cached map
    };

    std::unordered_map<const void*, Track> tracks_;
    std::vector<Noted> noted_;
    std::vector<Track*> notedTracks_;
    Matrix4x4 viewProj_;
    Matrix4x4 lastViewProj_;
    Matrix4x4 cacheViewProj_;
    bool haveLast_ = false;
    bool built_ = false;
    unsigned frame_ = 0;
    unsigned generation_ = 1;
    int cachedCount_ = 0;  // casters in the cached map
    int cachedSeen_ = 0;   // of those, noted unchanged this frame
    bool cachedChanged_ = false;
    bool tracking_ = true;  // this frame's casters are tracked (the box stands, or is the cache's)
};

}  // namespace engine
