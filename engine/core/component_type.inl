#pragma once
#include <concepts>
#include <type_traits>

namespace engine {

namespace detail {
// `&T::Update` names the nearest declaration of Update above T: of type void (Component::*)()
// exactly when nothing between Component and T overrides it. An override that is not
// accessible here, or an overloaded name, cannot be looked at and counts as an override.
#define RR_OVERRIDES_CALLBACK_OF_TYPE(T, Method, Signature)                                \
    [] {                                                                                   \
        if constexpr (requires { &T::Method; })                                            \
            return !std::is_same_v<decltype(&T::Method), Signature>;                       \
        else                                                                               \
            return true;                                                                   \
    }()
#define RR_OVERRIDES_CALLBACK(T, Method) RR_OVERRIDES_CALLBACK_OF_TYPE(T, Method, void (Component::*)())
}  // namespace detail

template <class T>
const ComponentType& ComponentTypeOf() {
    static const ComponentType type = [] {
        ComponentType t;
        t.name = DemangleTypeName(typeid(T));
        t.hasFixedUpdate = RR_OVERRIDES_CALLBACK(T, FixedUpdate);
        t.hasUpdate = RR_OVERRIDES_CALLBACK(T, Update);
        t.hasLateUpdate = RR_OVERRIDES_CALLBACK(T, LateUpdate);
        using OnTrigger = void (Component::*)(Collider&);
        using OnCollision = void (Component::*)(const Collision&);
        t.hasContactCallbacks = RR_OVERRIDES_CALLBACK_OF_TYPE(T, OnTriggerEnter, OnTrigger) ||
                                RR_OVERRIDES_CALLBACK_OF_TYPE(T, OnTriggerStay, OnTrigger) ||
                                RR_OVERRIDES_CALLBACK_OF_TYPE(T, OnTriggerExit, OnTrigger) ||
                                RR_OVERRIDES_CALLBACK_OF_TYPE(T, OnCollisionEnter, OnCollision) ||
                                RR_OVERRIDES_CALLBACK_OF_TYPE(T, OnCollisionStay, OnCollision) ||
                                RR_OVERRIDES_CALLBACK_OF_TYPE(T, OnCollisionExit, OnCollision);
        if constexpr (requires { { T::kExecutionOrder } -> std::convertible_to<int>; })
            t.executionOrder = T::kExecutionOrder;
        if constexpr (std::is_copy_constructible_v<T>) {
            t.clone = [](const Component& c) -> std::unique_ptr<Component> {
                return std::make_unique<T>(static_cast<const T&>(c));
            };
        }
        return t;
    }();
    return type;
}

}  // namespace engine

#undef RR_OVERRIDES_CALLBACK
#undef RR_OVERRIDES_CALLBACK_OF_TYPE
