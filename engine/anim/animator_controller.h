#pragma once
// The authored state machine an Animator runs: parameters with their defaults, and layers of
// named states (each playing a clip) with transitions between them. Shared, read-only data; an
// Animator keeps all run-time state itself. Names are resolved once when an animator binds it,
// and anything that does not resolve is reported then and left out.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animation_clip.h"

namespace engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;  // also a trigger's initial state
};

enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

// If/IfNot test a bool or a trigger; Greater/Less a float or an int; Equals/NotEqual an int.
struct AnimatorCondition {
    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0;
};

struct AnimatorTransition {
    std::string from;  // "" = from any state (never to the state already playing)
    std::string to;
    float duration = 0.25f;  // seconds of cross-fade; 0 switches at once
    bool hasExitTime = false;
    float exitTime = 1;  // normalized time of the source state from which the transition may run
    // All must hold. A transition needs a condition or an exit time, or it would fire every frame.
    std::vector<AnimatorCondition> conditions;
};

struct AnimatorState {
    std::string name;
    AnimationClipPtr clip;  // may be empty: the state holds the rest pose
    float speed = 1;
};

struct AnimatorLayer {
    std::string name;
    float defaultWeight = 1;  // 0..1; each layer blends over the ones before it
    std::string defaultState;  // "" = the first state
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;  // tried in this order, first match wins

    AnimatorState& AddState(std::string stateName, AnimationClipPtr clip, float speed = 1);
    AnimatorTransition& AddTransition(std::string fromState, std::string toState, float duration = 0.25f);
    int FindState(std::string_view stateName) const;  // -1 if none
};

class AnimatorController {
public:
    explicit AnimatorController(std::string name = "Controller") : name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    AnimatorParameter& AddParameter(std::string paramName, AnimatorParameterType type);
    AnimatorLayer& AddLayer(std::string layerName, float defaultWeight = 1);

    const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
    const std::vector<AnimatorLayer>& layers() const { return layers_; }
    AnimatorLayer* layer(int index);

private:
    std::string name_;
    std::vector<AnimatorParameter> parameters_;
    std::vector<AnimatorLayer> layers_;
};

using AnimatorControllerPtr = std::shared_ptr<const AnimatorController>;

}  // namespace engine
