#include "engine/anim/animator.h"

#include <cmath>

#include "engine/anim/anim_system.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"

namespace engine {

namespace {
// Each name carries its article because the warnings put it straight after "which is".
const char* TypeName(AnimatorParameterType t) {
    switch (t) {
        case AnimatorParameterType::Float: return "a float";
        case AnimatorParameterType::Int: return "an int";
        case AnimatorParameterType::Bool: return "a bool";
        case AnimatorParameterType::Trigger: return "a trigger";
    }
    return "?";
}
}  // namespace

// Bindings, parameter values and layer clocks are not copied: the bindings point at the other
// object's transforms, so the copy has to make its own.
Animator::Animator(const Animator& other)
    : Component(other), controller_(other.controller_), humanoid_(other.humanoid_), speed_(other.speed_) {}

// Only marks the binding as stale. The next call that needs it rebuilds everything, so parameter
// values, layer weights and playing states go back to the controller's defaults, even if the same
// controller is set again.
void Animator::setController(AnimatorControllerPtr controller) {
    controller_ = std::move(controller);
    bound_ = false;
}

void Animator::setSpeed(float value) {
    // Written as a negated test so that NaN is refused too. A refused value leaves the old speed
    // in place, and 0 is accepted as a pause.
    if (!(value >= 0) || !std::isfinite(value)) {
        Log::Warning(Log::Str("Animator speed must be a finite value >= 0, not ", value));
        return;
    }
    speed_ = value;
}

void Animator::OnEnable() { world().GetSystem<AnimSystem>().Add(this); }

void Animator::OnDisable() {
    // The system may be absent at this point, so it is looked up and tested rather than assumed.
    if (auto* s = world().FindSystem<AnimSystem>()) s->Remove(this);
}

// ---- binding ---------------------------------------------------------------------------------

void Animator::EnsureBound() {
    if (!bound_) Rebind();
}

void Animator::Rebind() {
    // Set before the early return below, so an animator without a controller counts as bound with
    // empty arrays instead of rebinding at every call.
    bound_ = true;
    params_.clear();
    bindings_.clear();
    boundTracks_.clear();
    states_.clear();
    layers_.clear();
    transitions_.clear();
    conditions_.clear();
    if (!controller_ || !gameObject()) return;
    const std::string where = "Animator on '" + gameObject()->name() + "'";

    for (const AnimatorParameter& p : controller_->parameters()) {
        Param& r = params_.emplace_back();
        r.name = p.name;
        r.type = p.type;
        r.f = p.defaultFloat;
        r.i = p.defaultInt;
        r.b = p.defaultBool;
    }

    // Each layer owns one contiguous range of states_ and one of transitions_. With 3 states in
    // layer 0 and 2 in layer 1, firstState is 0 and then 3, so state 1 of layer 1 is states_[4].
    for (const AnimatorLayer& ldef : controller_->layers()) {
        LayerRuntime& l = layers_.emplace_back();
        l.name = ldef.name;
        l.weight = Mathf::Clamp01(ldef.defaultWeight);
        l.firstState = static_cast<int>(states_.size());
        l.stateCount = static_cast<int>(ldef.states.size());
        for (const AnimatorState& sdef : ldef.states) {
            StateRuntime& s = states_.emplace_back();
            s.name = sdef.name;
            s.clip = sdef.clip;
            s.speed = sdef.speed;
            s.firstTrack = static_cast<int>(boundTracks_.size());
            s.length = sdef.clip ? sdef.clip->length() : 0;
            // A state without a clip is allowed: its length is 0, and SampleState returns early
            // and leaves the pose as it was.
            if (!sdef.clip) continue;
            const auto& tracks = sdef.clip->tracks();
            for (size_t k = 0; k < tracks.size(); ++k) {
                const ClipTrack& track = tracks[k];
                Transform* t = track.bone != HumanBodyBones::LastBone ? humanoid_.Get(track.bone)
                               : track.path.empty()                  ? transform()
                                                                     : transform()->Find(track.path);
                // A missing target costs only this track; the rest of the clip still plays.
                if (!t) {
                    Log::Warning(where + ": clip '" + sdef.clip->name() + "' animates '" +
                                 (track.bone != HumanBodyBones::LastBone ? std::string(HumanBoneName(track.bone))
                                                                         : track.path) +
                                 "', which it does not have");
                    continue;
                }
                // One binding serves every track, in all states and layers, that drives the same
                // property of the same transform. Poses can then be blended slot by slot: if two
                // clips both rotate one arm, they write to the same index. The search is linear
                // but runs only while binding.
                int binding = -1;
                for (size_t b = 0; b < bindings_.size(); ++b)
                    if (bindings_[b].transform.get() == t && bindings_[b].property == track.property)
                        binding = static_cast<int>(b);
                if (binding < 0) {
                    Binding& nb = bindings_.emplace_back();
                    nb.transform = t;
                    nb.property = track.property;
                    // Rest is whatever the transform holds at the moment of binding. A rotation is
                    // kept in both forms: the quaternion is the pose when no track is sampled, and
                    // the Euler angles fill in for components without a curve.
                    nb.restRotation = t->localRotation();
                    nb.restValue = track.property == ClipProperty::LocalPosition ? t->localPosition()
                                   : track.property == ClipProperty::LocalScale  ? t->localScale()
                                                                                 : t->localEulerAngles();
                    binding = static_cast<int>(bindings_.size()) - 1;
                }
                // The track's index in the clip is stored because skipped tracks make the two
                // lists differ: if track 1 of 3 has no target, the entries hold tracks 0 and 2.
                boundTracks_.push_back({static_cast<int>(k), binding});
            }
            s.trackCount = static_cast<int>(boundTracks_.size()) - s.firstTrack;
        }

        l.firstTransition = static_cast<int>(transitions_.size());
        for (const AnimatorTransition& tdef : ldef.transitions) {
            Transition t{};
            // -1 stands for a transition from any state. A misspelt name also comes out negative,
            // so the check below looks at the text of from to tell the two apart.
            t.from = tdef.from.empty() ? -1 : ldef.FindState(tdef.from);
            t.to = ldef.FindState(tdef.to);
            // A duration that is not finite or is below zero becomes 0, which StartState treats as
            // an immediate switch.
            t.duration = std::isfinite(tdef.duration) ? Mathf::Max(0.0f, tdef.duration) : 0.0f;
            t.hasExitTime = tdef.hasExitTime;
            t.exitTime = tdef.exitTime;
            t.firstCondition = static_cast<int>(conditions_.size());
            const std::string label = "transition '" + tdef.from + "' -> '" + tdef.to + "' of layer '" + ldef.name + "'";
            bool ok = true;
            if ((!tdef.from.empty() && t.from < 0) || t.to < 0) {
                Log::Warning(where + ": " + label + " names a state the layer does not have; left out");
                ok = false;
            } else if (tdef.conditions.empty() && !tdef.hasExitTime) {
                // With nothing to test, ConditionsHold would return true on every frame.
                Log::Warning(where + ": " + label + " has neither a condition nor an exit time; left out");
                ok = false;
            }
            // One bad condition rejects the whole transition. Dropping just that condition would
            // leave fewer tests and let the transition fire when it should not.
            for (const AnimatorCondition& cdef : tdef.conditions) {
                if (!ok) break;
                int index = -1;
                for (size_t p = 0; p < params_.size(); ++p)
                    if (params_[p].name == cdef.parameter) index = static_cast<int>(p);
                if (index < 0) {
                    Log::Warning(where + ": " + label + " tests '" + cdef.parameter + "', which is not a parameter; left out");
                    ok = false;
                    break;
                }
                const AnimatorParameterType type = params_[static_cast<size_t>(index)].type;
                const bool flag = type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger;
                const bool number = type == AnimatorParameterType::Float || type == AnimatorParameterType::Int;
                // If and IfNot need a bool or trigger, Greater and Less a number. Equality is for
                // ints alone, since ConditionsHold compares the int field, which a float parameter
                // does not use.
                const bool fits = (cdef.mode == AnimatorConditionMode::If || cdef.mode == AnimatorConditionMode::IfNot)
                                      ? flag
                                  : (cdef.mode == AnimatorConditionMode::Greater || cdef.mode == AnimatorConditionMode::Less)
                                      ? number
                                      : type == AnimatorParameterType::Int;
                if (!fits) {
                    Log::Warning(where + ": " + label + " cannot test '" + cdef.parameter + "' (" + TypeName(type) +
                                 ") that way; left out");
                    ok = false;
                    break;
                }
                conditions_.push_back({index, cdef.mode, cdef.threshold});
            }
            if (!ok) {
                // Takes back the conditions already pushed for the rejected transition. If it
                // began at 4 and two were added, the array shrinks from 6 to 4.
                conditions_.resize(static_cast<size_t>(t.firstCondition));
                continue;
            }
            t.conditionCount = static_cast<int>(conditions_.size()) - t.firstCondition;
            transitions_.push_back(t);
        }
        l.transitionCount = static_cast<int>(transitions_.size()) - l.firstTransition;

        // No default name means the first state; an unknown name is reported and ends up there as
        // well.
        int start = ldef.defaultState.empty() ? 0 : ldef.FindState(ldef.defaultState);
        if (start < 0) {
            Log::Warning(where + ": layer '" + ldef.name + "' starts in '" + ldef.defaultState +
                         "', which it does not have; it starts in its first state");
            start = 0;
        }
        // A layer may have no states, and then index 0 would be out of range.
        if (l.stateCount > 0) StartState(l, start, 0, 0);
    }

    // One sample per binding in each buffer. Equal sizes let Evaluate copy and swap them without
    // allocating, and let Blend walk two of them with one index.
    pose_.resize(bindings_.size());
    layerPose_.resize(bindings_.size());
    fadePose_.resize(bindings_.size());
}

// ---- parameters ------------------------------------------------------------------------------

const Animator::Param* Animator::FindParam(std::string_view name, const char* op) const {
    // The cast picks the non-const overload, so this is not a recursion. Const getters need it
    // because a lookup may have to bind first.
    return const_cast<Animator*>(this)->FindParam(name, op);
}

Animator::Param* Animator::FindParam(std::string_view name, const char* op) {
    // Binding has to come before the lookup: it resets every parameter to its default, so a value
    // set earlier would be lost.
    EnsureBound();
    for (Param& p : params_)
        if (p.name == name) return &p;
    Log::Warning(Log::Str("Animator on '", gameObject() ? gameObject()->name() : std::string(), "': ", op, " of '",
                          name, "', which is not a parameter"));
    return nullptr;
}

namespace {
// Types are never converted: SetFloat on an int parameter warns and changes nothing.
bool CheckType(AnimatorParameterType have, AnimatorParameterType want, std::string_view name, const char* op) {
    if (have == want) return true;
    Log::Warning(Log::Str("Animator: ", op, " of '", name, "', which is ", TypeName(have)));
    return false;
}
}  // namespace

void Animator::SetFloat(std::string_view name, float value) {
    if (Param* p = FindParam(name, "SetFloat"); p && CheckType(p->type, AnimatorParameterType::Float, name, "SetFloat"))
        p->f = value;
}

void Animator::SetInteger(std::string_view name, int value) {
    if (Param* p = FindParam(name, "SetInteger"); p && CheckType(p->type, AnimatorParameterType::Int, name, "SetInteger"))
        p->i = value;
}

void Animator::SetBool(std::string_view name, bool value) {
    if (Param* p = FindParam(name, "SetBool"); p && CheckType(p->type, AnimatorParameterType::Bool, name, "SetBool"))
        p->b = value;
}

// A trigger is a stored bool that stays set until a transition testing it is taken or ResetTrigger
// clears it. Set while no transition can run, it waits for a later frame.
void Animator::SetTrigger(std::string_view name) {
    if (Param* p = FindParam(name, "SetTrigger");
        p && CheckType(p->type, AnimatorParameterType::Trigger, name, "SetTrigger"))
        p->b = true;
}

void Animator::ResetTrigger(std::string_view name) {
    if (Param* p = FindParam(name, "ResetTrigger");
        p && CheckType(p->type, AnimatorParameterType::Trigger, name, "ResetTrigger"))
        p->b = false;
}

float Animator::GetFloat(std::string_view name) const {
    const Param* p = FindParam(name, "GetFloat");
    return p && CheckType(p->type, AnimatorParameterType::Float, name, "GetFloat") ? p->f : 0.0f;
}

int Animator::GetInteger(std::string_view name) const {
    const Param* p = FindParam(name, "GetInteger");
    return p && CheckType(p->type, AnimatorParameterType::Int, name, "GetInteger") ? p->i : 0;
}

bool Animator::GetBool(std::string_view name) const {
    const Param* p = FindParam(name, "GetBool");
    if (!p) return false;
    // Reading a pending trigger as a bool is allowed without a warning, although SetBool refuses
    // triggers.
    if (p->type == AnimatorParameterType::Trigger) return p->b;
    return CheckType(p->type, AnimatorParameterType::Bool, name, "GetBool") && p->b;
}

bool Animator::HasParameter(std::string_view name) const {
    const_cast<Animator*>(this)->EnsureBound();
    for (const Param& p : params_)
        if (p.name == name) return true;
    return false;
}

// ---- layers ----------------------------------------------------------------------------------

int Animator::GetLayerIndex(std::string_view name) const {
    const_cast<Animator*>(this)->EnsureBound();
    for (size_t i = 0; i < layers_.size(); ++i)
        if (layers_[i].name == name) return static_cast<int>(i);
    // Test for this before passing the result on: Play and CrossFade take -1 as a request to
    // search all layers.
    return -1;
}

float Animator::GetLayerWeight(int layer) const {
    const_cast<Animator*>(this)->EnsureBound();
    if (layer < 0 || layer >= layerCount()) {
        Log::Warning(Log::Str("Animator: GetLayerWeight of layer ", layer, ", which does not exist"));
        return 0;
    }
    return layers_[static_cast<size_t>(layer)].weight;
}

void Animator::SetLayerWeight(int layer, float weight) {
    EnsureBound();
    if (layer < 0 || layer >= layerCount()) {
        Log::Warning(Log::Str("Animator: SetLayerWeight of layer ", layer, ", which does not exist"));
        return;
    }
    // NaN would fail both weight comparisons in Evaluate and go on into Blend, so it is stopped
    // here.
    if (!std::isfinite(weight)) {
        Log::Warning("Animator: SetLayerWeight needs a finite weight");
        return;
    }
    layers_[static_cast<size_t>(layer)].weight = Mathf::Clamp01(weight);
}

// ---- states ----------------------------------------------------------------------------------

bool Animator::ResolveLayer(std::string_view state, int& layer, int& stateIndex, const char* op) const {
    // layer is both input and output. -1 searches the layers in order and is replaced by the first
    // one that has the state, so callers may use it as an index once this returns true. If there
    // are no layers, -1 passes this test, the loop does not run and the state is reported as
    // unknown.
    if (layer >= layerCount() || layer < -1) {
        Log::Warning(Log::Str("Animator: ", op, " on layer ", layer, ", which does not exist"));
        return false;
    }
    const int first = layer < 0 ? 0 : layer;
    const int last = layer < 0 ? layerCount() - 1 : layer;
    for (int i = first; i <= last; ++i) {
        const LayerRuntime& l = layers_[static_cast<size_t>(i)];
        for (int s = 0; s < l.stateCount; ++s)
            if (stateOf(l, s).name == state) {
                layer = i;
                stateIndex = s;
                return true;
            }
    }
    Log::Warning(Log::Str("Animator on '", gameObject() ? gameObject()->name() : std::string(), "': ", op, " of '",
                          state, "', which is not a state", layer < 0 ? "" : " of that layer"));
    return false;
}

// At most two states are mixed. With a fade, the current state and its clock move to the previous
// slot. If A is still fading into B when C starts, A is dropped at once and C fades in over B.
void Animator::StartState(LayerRuntime& l, int state, float time, float fade) {
    if (fade > 0 && l.current >= 0) {
        l.previous = l.current;
        l.previousTime = l.time;
        l.fadeDuration = fade;
        l.fadeElapsed = 0;
    } else {
        l.previous = -1;
        l.fadeDuration = l.fadeElapsed = 0;
    }
    l.current = state;
    l.time = time;
    // Makes the next Evaluate show the state at exactly this time before any clock moves. After a
    // start at 0 with steps of 0.02, the samples are taken at 0, 0.02, 0.04, so the first pose is
    // not skipped.
    l.hold = true;
}

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
    EnsureBound();
    int s = -1;
    if (!ResolveLayer(state, layer, s, "Play")) return;
    LayerRuntime& l = layers_[static_cast<size_t>(layer)];
    const float t = std::isfinite(normalizedTime) ? normalizedTime : 0.0f;
    // Normalized time counts clip lengths: 0.5 in a clip of 2 seconds starts at 1 second. Values
    // outside 0 to 1 are kept here and wrapped or clamped when sampled.
    StartState(l, s, t * stateOf(l, s).length, 0);
}

void Animator::CrossFade(std::string_view state, float durationSeconds, int layer) {
    EnsureBound();
    int s = -1;
    if (!ResolveLayer(state, layer, s, "CrossFade")) return;
    // Zero, negative and non-finite durations all end as an immediate switch in StartState.
    const float d = std::isfinite(durationSeconds) ? durationSeconds : 0.0f;
    StartState(layers_[static_cast<size_t>(layer)], s, 0, d);
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    const_cast<Animator*>(this)->EnsureBound();
    AnimatorStateInfo info;
    if (layer < 0 || layer >= layerCount()) {
        Log::Warning(Log::Str("Animator: state info of layer ", layer, ", which does not exist"));
        return info;
    }
    const LayerRuntime& l = layers_[static_cast<size_t>(layer)];
    if (l.current < 0) return info;
    const StateRuntime& s = stateOf(l, l.current);
    info.name = s.name;
    info.time = l.time;
    info.length = s.length;
    // Time is not wrapped, so the whole part counts finished loops: 5 seconds into a 2 second loop
    // gives 2.5. A state of length 0 counts as played once.
    info.normalizedTime = s.length > 0 ? l.time / s.length : 1.0f;
    info.loop = s.clip && s.clip->loop();
    return info;
}

bool Animator::IsInTransition(int layer) const {
    const_cast<Animator*>(this)->EnsureBound();
    if (layer < 0 || layer >= layerCount()) return false;
    return layers_[static_cast<size_t>(layer)].previous >= 0;
}

// ---- evaluation ------------------------------------------------------------------------------

bool Animator::ConditionsHold(const Transition& t, const LayerRuntime& l) const {
    // Exit time is in clip lengths and is compared with the unwrapped time. An exit time of 0.75
    // on a 2 second loop opens at 1.5 seconds and, at forward speed, stays open in later loops
    // while the other conditions are awaited.
    if (t.hasExitTime) {
        const StateRuntime& s = stateOf(l, l.current);
        const float normalized = s.length > 0 ? l.time / s.length : 1.0f;
        if (normalized < t.exitTime) return false;
    }
    for (int c = 0; c < t.conditionCount; ++c) {
        const Condition& cond = conditions_[static_cast<size_t>(t.firstCondition + c)];
        const Param& p = params_[static_cast<size_t>(cond.param)];
        const float value = p.type == AnimatorParameterType::Int ? static_cast<float>(p.i) : p.f;
        bool ok = false;
        switch (cond.mode) {
            case AnimatorConditionMode::If: ok = p.b; break;
            case AnimatorConditionMode::IfNot: ok = !p.b; break;
            case AnimatorConditionMode::Greater: ok = value > cond.threshold; break;
            case AnimatorConditionMode::Less: ok = value < cond.threshold; break;
            // The threshold is a float, so it is rounded before an exact int comparison; 2.9999 is
            // tested as 3.
            case AnimatorConditionMode::Equals: ok = p.i == Mathf::RoundToInt(cond.threshold); break;
            case AnimatorConditionMode::NotEqual: ok = p.i != Mathf::RoundToInt(cond.threshold); break;
        }
        // All conditions must hold. Alternatives need separate transitions.
        if (!ok) return false;
    }
    return true;
}

// Clears just the triggers this transition tested; others stay pending.
void Animator::ConsumeTriggers(const Transition& t) {
    for (int c = 0; c < t.conditionCount; ++c) {
        Param& p = params_[static_cast<size_t>(conditions_[static_cast<size_t>(t.firstCondition + c)].param)];
        if (p.type == AnimatorParameterType::Trigger) p.b = false;
    }
}

void Animator::RunTransitions(LayerRuntime& l) {
    // A running cross-fade is not interrupted: the next transition waits for it to finish.
    if (l.current < 0 || l.previous >= 0) return;
    // The controller's order is the priority: the first transition that holds wins, and a layer
    // takes at most one per Evaluate.
    for (int i = 0; i < l.transitionCount; ++i) {
        const Transition& t = transitions_[static_cast<size_t>(l.firstTransition + i)];
        // A transition from any state is skipped while its target is already playing. Otherwise a
        // bool that stays true would restart the state again and again.
        if (t.from >= 0 ? t.from != l.current : t.to == l.current) continue;
        if (!ConditionsHold(t, l)) continue;
        // Parameters are shared by all layers, so a trigger used here is already cleared when
        // later layers run their transitions in the same pass.
        ConsumeTriggers(t);
        StartState(l, t.to, 0, t.duration);
        return;
    }
}

// Writes only the slots that this state's tracks drive. The rest keep what the caller put there,
// so into has to be filled beforehand.
void Animator::SampleState(const LayerRuntime& l, int state, float time, std::vector<Sample>& into) const {
    const StateRuntime& s = stateOf(l, state);
    if (!s.clip) return;
    const float ct = s.clip->WrapTime(time);
    const auto& tracks = s.clip->tracks();
    for (int k = 0; k < s.trackCount; ++k) {
        const BoundTrack& bt = boundTracks_[static_cast<size_t>(s.firstTrack + k)];
        const ClipTrack& track = tracks[static_cast<size_t>(bt.track)];
        const Binding& b = bindings_[static_cast<size_t>(bt.binding)];
        // Components without a curve stay at rest. With rest angles (0, 90, 0) and only an x curve
        // that reads 20, the result is (20, 90, 0).
        Vector3 v = b.restValue;
        if (track.x.length() > 0) v.x = track.x.Evaluate(ct);
        if (track.y.length() > 0) v.y = track.y.Evaluate(ct);
        if (track.z.length() > 0) v.z = track.z.Evaluate(ct);
        Sample& out = into[static_cast<size_t>(bt.binding)];
        // Angles become a quaternion here, so that Blend can use Slerp on them.
        if (b.property == ClipProperty::LocalEulerAngles)
            out.q = Quaternion::Euler(v);
        else
            out.v = v;
    }
}

// Moves into towards over: t of 0 keeps into and 1 gives over. Both need one sample per binding,
// and the binding's property decides whether the rotation or the vector is used.
void Animator::Blend(std::vector<Sample>& into, const std::vector<Sample>& over, float t) const {
    for (size_t i = 0; i < into.size(); ++i) {
        if (bindings_[i].property == ClipProperty::LocalEulerAngles)
            into[i].q = Quaternion::Slerp(into[i].q, over[i].q, t);
        else
            into[i].v = Vector3::LerpUnclamped(into[i].v, over[i].v, t);
    }
}

void Animator::Evaluate(float dt) {
    EnsureBound();
    if (layers_.empty()) return;
    // A bad frame time becomes 0 instead of ending the call, so the current pose is still written.
    if (!std::isfinite(dt) || dt < 0) dt = 0;
    const float step = dt * speed_;

    for (LayerRuntime& l : layers_) {
        // Runs before the clocks advance, so exit times are tested against the time shown by the
        // previous pass.
        RunTransitions(l);
        if (l.current < 0) continue;
        if (l.hold) {
            l.hold = false;
            continue;
        }
        l.time += step * stateOf(l, l.current).speed;
        if (l.previous >= 0) {
            l.previousTime += step * stateOf(l, l.previous).speed;
            // Fades follow the animator's speed but not the speed of either state. At animator
            // speed 2, a fade of 0.3 seconds is over in 0.15.
            l.fadeElapsed += step;
            // Clearing previous ends the fade and lets RunTransitions act on this layer again.
            if (l.fadeElapsed >= l.fadeDuration) l.previous = -1;
        }
    }

    // Every pass starts again from the rest pose, so blending never builds on last frame's result,
    // and a property no longer driven goes back to rest.
    for (size_t i = 0; i < bindings_.size(); ++i) {
        pose_[i].v = bindings_[i].restValue;
        pose_[i].q = bindings_[i].restRotation;
    }
    for (const LayerRuntime& l : layers_) {
        // Only the sampling is skipped at weight 0. The layer's clocks and transitions have
        // already run above, so it is in step when its weight rises.
        if (l.current < 0 || l.weight <= 0) continue;
        layerPose_ = pose_;  // same size every frame: copies without allocating
        SampleState(l, l.current, l.time, layerPose_);
        if (l.previous >= 0 && l.fadeDuration > 0) {
            // The old state is sampled on the same base and then blended towards the new one: 0.1
            // seconds into a fade of 0.4, the mix is one quarter new. The swap puts the result
            // where the weight step expects it.
            fadePose_ = pose_;
            SampleState(l, l.previous, l.previousTime, fadePose_);
            Blend(fadePose_, layerPose_, Mathf::Clamp01(l.fadeElapsed / l.fadeDuration));
            layerPose_.swap(fadePose_);
        }
        // At full weight the layer's pose simply takes over. Slots it does not drive still hold
        // the values of the layers before it, because layerPose_ began as a copy of pose_.
        if (l.weight >= 1)
            pose_.swap(layerPose_);
        else
            Blend(pose_, layerPose_, l.weight);
    }

    for (size_t i = 0; i < bindings_.size(); ++i) {
        Transform* t = bindings_[i].transform.get();
        // The transform may be gone since binding; its slot stays, so that the other indices
        // remain valid.
        if (!t) continue;
        const Sample& s = pose_[i];
        switch (bindings_[i].property) {
            case ClipProperty::LocalPosition:
                // Equal values are not written, so a pose that holds still makes no setter calls.
                if (t->localPosition() != s.v) t->setLocalPosition(s.v);
                break;
            case ClipProperty::LocalScale:
                if (t->localScale() != s.v) t->setLocalScale(s.v);
                break;
            case ClipProperty::LocalEulerAngles: {
                const Quaternion cur = t->localRotation();
                // Compares the components exactly, so even a very small turn is written.
                if (cur.x != s.q.x || cur.y != s.q.y || cur.z != s.q.z || cur.w != s.q.w) t->setLocalRotation(s.q);
                break;
            }
        }
    }
}

void Animator::Inspect(Inspector& in) {
    in.Asset("controller", controller_);
    in.Field("speed", speed_);
    in.Field("humanBones", humanoid_.mappedCount());
    for (size_t i = 0; i < layers_.size(); ++i) {
        const LayerRuntime& l = layers_[i];
        in.BeginGroup(l.name);
        in.Field("weight", l.weight);
        in.Field("state", l.current >= 0 ? std::string_view(stateOf(l, l.current).name) : std::string_view());
        in.Field("time", l.time);
        in.Field("inTransition", l.previous >= 0);
        in.EndGroup();
    }
}

}  // namespace engine
