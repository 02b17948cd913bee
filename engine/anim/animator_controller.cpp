/*
 * Builds the authored state machine by appending entries to vectors and filling in the arguments,
 * leaving the other fields at their defaults for the caller to set through the returned reference.
 */
#include "engine/anim/animator_controller.h"

namespace engine {

AnimatorState& AnimatorLayer::AddState(std::string stateName, AnimationClipPtr clip, float speed) {
    // The returned reference points into the vector, so a later AddState on this layer may
    // reallocate and leave it dangling. Finish with one state before adding the next.
    AnimatorState& s = states.emplace_back();
    s.name = std::move(stateName);
    s.clip = std::move(clip);
    s.speed = speed;
    return s;
}

AnimatorTransition& AnimatorLayer::AddTransition(std::string fromState, std::string toState, float duration) {
    AnimatorTransition& t = transitions.emplace_back();
    t.from = std::move(fromState);
    t.to = std::move(toState);
    t.duration = duration;
    return t;
}

int AnimatorLayer::FindState(std::string_view stateName) const {
    // With duplicate names the lowest index wins.
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == stateName) return static_cast<int>(i);
    return -1;
}

AnimatorParameter& AnimatorController::AddParameter(std::string paramName, AnimatorParameterType type) {
    AnimatorParameter& p = parameters_.emplace_back();
    p.name = std::move(paramName);
    p.type = type;
    return p;
}

AnimatorLayer& AnimatorController::AddLayer(std::string layerName, float defaultWeight) {
    AnimatorLayer& l = layers_.emplace_back();
    l.name = std::move(layerName);
    l.defaultWeight = defaultWeight;
    return l;
}

AnimatorLayer* AnimatorController::layer(int index) {
    if (index < 0 || index >= static_cast<int>(layers_.size())) return nullptr;
    return &layers_[static_cast<size_t>(index)];
}

}  // namespace engine
