#pragma once
// A clip is authored data: keyed curves for local position, rotation (euler degrees) and scale
// of transforms found by path below the animator, or of humanoid bones. Procedural models make
// their clips in code with the helpers below; nothing is loaded from files. Clips are shared by
// every animator (and every copy) that plays them, so they are immutable once handed over.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/human_bones.h"
#include "engine/math/animation_curve.h"

namespace engine {

enum class ClipProperty { LocalPosition, LocalEulerAngles, LocalScale };

// One animated property of one transform. A curve left empty keeps that component at the
// transform's rest value, so a clip can nod a head about x alone.
struct ClipTrack {
    std::string path;                             // below the animator's object; "" = the object itself
    HumanBodyBones bone = HumanBodyBones::LastBone;  // when a bone, the humanoid map is used instead of path
    ClipProperty property = ClipProperty::LocalPosition;
    AnimationCurve x, y, z;
};

class AnimationClip {
public:
    explicit AnimationClip(std::string name = "Clip") : name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    // Seconds; the last key time of any track unless set. A clip of length 0 holds its first pose.
    float length() const;
    void setLength(float seconds);  // negative restores the keyed length
    bool loop() const { return loop_; }
    void setLoop(bool value) { loop_ = value; }

    ClipTrack& AddTrack(std::string path, ClipProperty property);
    ClipTrack& AddBoneTrack(HumanBodyBones bone, ClipProperty property);
    const std::vector<ClipTrack>& tracks() const { return tracks_; }

    // Clip time for a state time: wrapped for a looping clip, clamped otherwise.
    float WrapTime(float seconds) const;

private:
    std::string name_;
    std::vector<ClipTrack> tracks_;
    float length_ = -1;
    bool loop_ = true;
};

using AnimationClipPtr = std::shared_ptr<const AnimationClip>;

// A smooth periodic curve over one period: offset + amplitude * sin(2 pi t / period + phase),
// keyed at quarter periods with the sine's own slopes.
AnimationCurve OscillationCurve(float amplitude, float period, float offset = 0, float phaseDegrees = 0);

}  // namespace engine
