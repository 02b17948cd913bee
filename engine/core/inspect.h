#pragma once
// Components describe their fields to an Inspector: the debug overlay and the JSON dump both
// read the same description, so a field shows up everywhere under its one name.
#include <span>
#include <string_view>

#include "engine/core/object.h"
#include "engine/math/color.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace engine {

class Inspector {
public:
    virtual ~Inspector() = default;
    virtual void Field(std::string_view name, bool value) = 0;
    virtual void Field(std::string_view name, int value) = 0;
    virtual void Field(std::string_view name, float value) = 0;
    virtual void Field(std::string_view name, std::string_view value) = 0;
    virtual void Field(std::string_view name, const Vector2& value) = 0;
    virtual void Field(std::string_view name, const Vector3& value) = 0;
    virtual void Field(std::string_view name, const Quaternion& value) = 0;
    virtual void Field(std::string_view name, const Color& value) = 0;
    // A reference prints as the target's name, or null once it is gone.
    virtual void Field(std::string_view name, const Object* value) = 0;
    virtual void Field(std::string_view name, std::span<const float> values) = 0;
    virtual void Field(std::string_view name, std::span<const int> values) = 0;
    // Nested records (a bike's settings, a curve) open a group.
    virtual void BeginGroup(std::string_view name) = 0;
    virtual void EndGroup() = 0;

    void Field(std::string_view name, const char* value) { Field(name, std::string_view(value)); }
    void Field(std::string_view name, double value) { Field(name, static_cast<float>(value)); }
    void Field(std::string_view name, unsigned value) { Field(name, static_cast<int>(value)); }
    template <class T>
    void Field(std::string_view name, const Ref<T>& ref) {
        Field(name, static_cast<const Object*>(ref.get()));
    }
    template <class T>
    void Field(std::string_view name, T* ptr) {
        Field(name, static_cast<const Object*>(ptr));
    }
};

}  // namespace engine
