/*
 * Components keep no routine or delayed-call state here: each request is forwarded to the World
 * reached through gameObject_, with this component passed as its owner. Before a component is
 * attached, queries fall back to null, false or "Untagged", and stop or cancel calls do nothing.
 * Starting a routine or delayed call goes through RR_EXPECT instead, and world() stops every
 * build.
 */
#include "engine/core/component.h"
#include "engine/core/event.h"

#include <cxxabi.h>

#include <cstdlib>

#include "engine/core/check.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {

namespace {
constexpr const char* kNotAttached =
    "this component is not on a game object; add it with GameObject::AddComponent<T>() before starting "
    "routines or delayed calls";
}  // namespace

namespace detail {
ListenerId NextListenerId() {
    static ListenerId next = 1;
    return next++;
}
}  // namespace detail

// Turns "engine::Foo" into "Foo". If demangling fails, the raw type_info name is used instead.
std::string DemangleTypeName(const std::type_info& info) {
    int status = 0;
    char* raw = abi::__cxa_demangle(info.name(), nullptr, nullptr, &status);
    std::string name = (status == 0 && raw) ? raw : info.name();
    // __cxa_demangle allocates its result with malloc, so it must be released with free, which
    // accepts null after a failure.
    std::free(raw);
    // Inspectors and dumps show the plain class name.
    if (auto pos = name.rfind("::"); pos != std::string::npos) name = name.substr(pos + 2);
    return name;
}

// The owner is not taken from the source, so gameObject_ must be set separately for the copy.
Component::Component(const Component& other)
    : Object(other), type_(other.type_), enabled_(other.enabled_) {}

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

World& Component::world() const {
    RR_VERIFY(gameObject_, "world() of a component that is not on a game object; add it with AddComponent<T>()");
    return gameObject_->world();
}

void Component::setEnabled(bool value) {
    if (enabled_ == value) return;
    // Stored before the world is notified, so the handler already reads the new value.
    enabled_ = value;
    if (gameObject_) gameObject_->world().OnComponentEnabledChanged(this);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && gameObject_ && gameObject_->activeInHierarchy() && !destroyRequested_;
}

const std::string& Component::tag() const {
    // Static because the function returns a reference, which must outlive the call.
    static const std::string untagged = "Untagged";
    return gameObject_ ? gameObject_->tag() : untagged;
}

bool Component::CompareTag(std::string_view t) const { return tag() == t; }

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!RR_EXPECT(gameObject_, kNotAttached)) return {};
    return gameObject_->world().StartRoutine(this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
    if (gameObject_) gameObject_->world().StopRoutine(this, handle);
}

void Component::StopAllRoutines() {
    if (gameObject_) gameObject_->world().StopAllRoutines(this);
}

void Component::Invoke(std::string name, float delay, std::function<void()> call) {
    if (!RR_EXPECT(gameObject_, kNotAttached)) return;
    gameObject_->world().AddInvoke(this, std::move(name), delay, -1.f, std::move(call));
}

void Component::InvokeRepeating(std::string name, float delay, float repeatRate, std::function<void()> call) {
    if (!RR_EXPECT(gameObject_, kNotAttached)) return;
    // A rate of 0 logs the warning and becomes -1, the same value Invoke passes for a single call.
    if (repeatRate <= 0) {
        Log::Warning("InvokeRepeating of " + name + " needs a repeat rate above 0; calling once");
        repeatRate = -1.f;
    }
    gameObject_->world().AddInvoke(this, std::move(name), delay, repeatRate, std::move(call));
}

void Component::CancelInvoke() {
    // The true flag selects every call of this component; the overload below passes false to match
    // by name.
    if (gameObject_) gameObject_->world().CancelInvoke(this, {}, true);
}

void Component::CancelInvoke(std::string_view name) {
    if (gameObject_) gameObject_->world().CancelInvoke(this, name, false);
}

bool Component::IsInvoking() const { return gameObject_ && gameObject_->world().IsInvoking(this, {}, true); }

bool Component::IsInvoking(std::string_view name) const {
    return gameObject_ && gameObject_->world().IsInvoking(this, name, false);
}

}  // namespace engine
