#pragma once
// Plays an AnimatorController on the transforms below its object and holds the humanoid bone
// map. Evaluated by the AnimSystem after LateUpdate with the scaled frame time, so a paused game
// (time scale 0) holds its pose. Each frame: transitions are tried, state times advance, then
// every layer's pose is blended over the layers before it, starting from the rest pose recorded
// when the controller was bound, and written to the transforms.
//
// Bad calls (an unknown parameter, state or layer, a parameter of another type) log a warning
// and change nothing.
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animator_controller.h"
#include "engine/anim/humanoid_map.h"
#include "engine/core/component.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace engine {

struct AnimatorStateInfo {
    std::string_view name;  // "" when the layer plays nothing
    float time = 0;         // seconds since the state began (unwrapped)
    float length = 0;       // clip length, seconds
    float normalizedTime = 0;  // time / length; counts whole loops (1.5 = halfway through the second)
    bool loop = false;
};

class Animator final : public Component {
public:
    Animator() = default;
    Animator(const Animator& other);  // authored values only; the copy binds afresh

    // ---- authored ----
    const AnimatorControllerPtr& controller() const { return controller_; }
    void setController(AnimatorControllerPtr controller);
    HumanoidMap& humanoid() { return humanoid_; }
    const HumanoidMap& humanoid() const { return humanoid_; }
    float speed() const { return speed_; }
    void setSpeed(float value);  // >= 0

    // Null for an unmapped bone, LastBone or a value out of range.
    Transform* GetBoneTransform(HumanBodyBones bone) const { return humanoid_.Get(bone); }
    bool isHuman() const { return humanoid_.isValid(); }

    // ---- parameters ----
    void SetFloat(std::string_view name, float value);
    void SetInteger(std::string_view name, int value);
    void SetBool(std::string_view name, bool value);
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    float GetFloat(std::string_view name) const;  // 0 / false when missing (with a warning)
    int GetInteger(std::string_view name) const;
    bool GetBool(std::string_view name) const;  // also reads a trigger
    bool HasParameter(std::string_view name) const;
    int parameterCount() const { return static_cast<int>(params_.size()); }

    // ---- layers ----
    int layerCount() const { return static_cast<int>(layers_.size()); }
    int GetLayerIndex(std::string_view name) const;  // -1 if none
    float GetLayerWeight(int layer) const;
    void SetLayerWeight(int layer, float weight);  // clamped to 0..1

    // ---- states ----
    // layer -1: the first layer that has a state of that name.
    void Play(std::string_view state, int layer = -1, float normalizedTime = 0);
    void CrossFade(std::string_view state, float durationSeconds, int layer = -1);
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    bool IsInTransition(int layer) const;

    // Records the rest pose again and resolves the controller's names; runs by itself when the
    // controller changes. Call after restructuring the skeleton.
    void Rebind();
    // One frame of dt seconds (already scaled by the caller); the AnimSystem calls it.
    void Evaluate(float dt);

    void OnEnable() override;
    void OnDisable() override;
    void Inspect(Inspector& in) override;

private:
    struct Param {
        std::string name;
        AnimatorParameterType type = AnimatorParameterType::Float;
        float f = 0;
        int i = 0;
        bool b = false;
    };
    struct Binding {
        Ref<Transform> transform;
        ClipProperty property;
        Vector3 restValue;  // position, euler angles or scale
        Quaternion restRotation;
    };
    struct Sample {
        Vector3 v;
        Quaternion q;
    };
    struct BoundTrack {
        int track;
        int binding;
    };
    struct Condition {
        int param;
        AnimatorConditionMode mode;
        float threshold;
    };
    struct Transition {
        int from;  // -1 = any state
        int to;
        float duration;
        bool hasExitTime;
        float exitTime;
        int firstCondition, conditionCount;
    };
    struct StateRuntime {
        std::string name;
        AnimationClipPtr clip;
        float speed = 1;
        int firstTrack = 0, trackCount = 0;  // into boundTracks_
        float length = 0;
    };
    struct LayerRuntime {
        std::string name;
        float weight = 1;
        int firstState = 0, stateCount = 0;  // into states_
        int firstTransition = 0, transitionCount = 0;
        int current = -1;   // state index within the layer
        float time = 0;     // seconds in the current state
        int previous = -1;  // the state being faded out, -1 when not in a transition
        float previousTime = 0;
        float fadeDuration = 0, fadeElapsed = 0;
        bool hold = false;  // just started: show the start pose before advancing
    };

    void EnsureBound();
    Param* FindParam(std::string_view name, const char* op);
    const Param* FindParam(std::string_view name, const char* op) const;
    bool ResolveLayer(std::string_view state, int& layer, int& stateIndex, const char* op) const;
    void StartState(LayerRuntime& l, int state, float time, float fade);
    bool ConditionsHold(const Transition& t, const LayerRuntime& l) const;
    void ConsumeTriggers(const Transition& t);
    void RunTransitions(LayerRuntime& l);
    void SampleState(const LayerRuntime& l, int state, float time, std::vector<Sample>& into) const;
    void Blend(std::vector<Sample>& into, const std::vector<Sample>& over, float t) const;
    const StateRuntime& stateOf(const LayerRuntime& l, int state) const {
        return states_[static_cast<size_t>(l.firstState + state)];
    }

    // authored
    AnimatorControllerPtr controller_;
    HumanoidMap humanoid_;
    float speed_ = 1;

    // bound from the controller
    bool bound_ = false;
    std::vector<Param> params_;
    std::vector<Binding> bindings_;
    std::vector<BoundTrack> boundTracks_;
    std::vector<StateRuntime> states_;
    std::vector<LayerRuntime> layers_;
    std::vector<Transition> transitions_;
    std::vector<Condition> conditions_;
    std::vector<Sample> pose_, layerPose_, fadePose_;
};

}  // namespace engine
