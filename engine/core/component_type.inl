#pragma once
#include <concepts>

namespace engine {

template <class T>
const ComponentType& ComponentTypeOf() {
    static const ComponentType type = [] {
        ComponentType t;
        t.name = DemangleTypeName(typeid(T));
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
