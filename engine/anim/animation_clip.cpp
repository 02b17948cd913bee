/*
 * Stores a clip's tracks and turns a running state time into a time within the clip, using a
 * length that is either set by hand or found from the keys on every call. A separate helper builds
 * sine curves to fill the tracks with.
 */
#include "engine/anim/animation_clip.h"

#include <cmath>

#include "engine/math/mathf.h"

namespace engine {

// NaN and infinity become -1, which length() reads as not set.
void AnimationClip::setLength(float seconds) { length_ = std::isfinite(seconds) ? seconds : -1.0f; }

// The reference points into tracks_, so it is valid only until the next track is added.
ClipTrack& AnimationClip::AddTrack(std::string path, ClipProperty property) {
    ClipTrack& t = tracks_.emplace_back();
    t.path = std::move(path);
    t.property = property;
    return t;
}

ClipTrack& AnimationClip::AddBoneTrack(HumanBodyBones bone, ClipProperty property) {
    ClipTrack& t = tracks_.emplace_back();
    t.bone = bone;
    t.property = property;
    return t;
}

float AnimationClip::length() const {
    if (length_ >= 0) return length_;
    float end = 0;
    for (const ClipTrack& t : tracks_)
        for (const AnimationCurve* c : {&t.x, &t.y, &t.z})
            if (c->length() > 0) end = Mathf::Max(end, c->keys().back().time);
    return end;
}

float AnimationClip::WrapTime(float seconds) const {
    const float len = length();
    if (!(len > 0)) return 0;
    if (loop_) return Mathf::Repeat(seconds, len);
    return Mathf::Clamp(seconds, 0.0f, len);
}

AnimationCurve OscillationCurve(float amplitude, float period, float offset, float phaseDegrees) {
    if (!(period > 0)) return AnimationCurve::Constant(0, 0, offset);
    const float w = 2 * Mathf::PI / period;
    const float phase = phaseDegrees * Mathf::Deg2Rad;
    std::vector<Keyframe> keys;
    keys.reserve(5);
    for (int i = 0; i <= 4; ++i) {
        const float t = period * static_cast<float>(i) / 4.0f;
        const float v = offset + amplitude * Mathf::Sin(w * t + phase);
        // The derivative of the value above. Amplitude 2, period 4 and no phase give values 0, 2,
        // 0, -2, 0 and a first slope of about 3.14.
        const float slope = amplitude * w * Mathf::Cos(w * t + phase);
        keys.push_back({t, v, slope, slope});
    }
    return AnimationCurve(std::move(keys));
}

}  // namespace engine
