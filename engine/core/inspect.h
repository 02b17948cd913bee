#pragma once
// A component describes its fields once, in its `Inspect(Inspector&)` override, and that one
// description feeds every reader: the debug overlay, the JSON dump and the required-reference
// check (engine/core/required_references.h). An Inspector is the visitor those readers implement;
// the helpers below turn the field kinds components hold (handles, lists, nested records, curves,
// enums, assets) into the few calls a reader has to understand, so each reader stays small and a
// field reads the same under its one name everywhere.
//
//   void Courier::Inspect(engine::Inspector& in) {
//       in.Field("speed", speed);                              // a value
//       in.Field("bag", bag, engine::Required);                // a handle the courier cannot do without
//       in.Field("stops", stops);                              // a list of handles: a group keyed "0", "1", ...
//       in.Group("settings", settings);                        // a record with `void Inspect(Inspector&) const`
//       in.Field("mode", mode);                                // an enum: its EnumName(), else its number
//       in.Asset("horn", hornClip);                            // a shared asset: its name, or null
//   }
//
// Describing allocates nothing (list keys are formatted on the stack) so an open inspector can
// redraw every frame.
#include <charconv>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <ranges>
#include <span>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/object.h"
#include "engine/math/animation_curve.h"
#include "engine/math/color.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace engine {

class Inspector;

enum class FieldFlags : std::uint8_t {
    None = 0,
    // The component cannot do its job without this reference: leaving it unset in a built scene
    // is an authoring fault that the required-reference check reports.
    Required = 1 << 0,
};
inline constexpr FieldFlags Required = FieldFlags::Required;
constexpr bool HasFlag(FieldFlags flags, FieldFlags flag) {
    return (static_cast<unsigned>(flags) & static_cast<unsigned>(flag)) != 0;
}

template <class T>
struct IsRefType : std::false_type {};
template <class T>
struct IsRefType<Ref<T>> : std::true_type {};
template <class T>
concept RefType = IsRefType<std::remove_cvref_t<T>>::value;

// A plain record that lists its own fields; the component opens a group for it.
template <class R>
concept InspectableRecord = requires(const R& record, Inspector& in) { record.Inspect(in); };

class Inspector {
public:
    virtual ~Inspector() = default;

    // ---- what a reader implements ---------------------------------------------------------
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
    // Nested records and lists open a group.
    virtual void BeginGroup(std::string_view name) = 0;
    virtual void EndGroup() = 0;

    // Keys as (time, value, inTangent, outTangent) quadruples unless the reader wants more.
    virtual void Field(std::string_view name, const AnimationCurve& curve);
    // Sent right before a required reference-like field (or a required list, then each of its
    // entries) is written, saying whether it is set. Readers that do not care ignore it.
    virtual void Require(std::string_view /*name*/, bool /*set*/) {}

    // ---- what components call -------------------------------------------------------------
    void Field(std::string_view name, const char* value) { Field(name, std::string_view(value)); }
    void Field(std::string_view name, double value) { Field(name, static_cast<float>(value)); }
    void Field(std::string_view name, unsigned value) { Field(name, static_cast<int>(value)); }
    void Field(std::string_view name, const std::vector<float>& values) { Field(name, std::span<const float>(values)); }
    void Field(std::string_view name, const std::vector<int>& values) { Field(name, std::span<const int>(values)); }

    // A handle; the target's type may be incomplete here.
    template <class T>
    void Field(std::string_view name, const Ref<T>& ref, FieldFlags flags = FieldFlags::None) {
        Reference(name, TargetOf(ref), flags);
    }
    template <class T>
        requires std::derived_from<T, Object>
    void Field(std::string_view name, T* ptr, FieldFlags flags = FieldFlags::None) {
        Reference(name, static_cast<const Object*>(ptr), flags);
    }

    // A list of handles: a group keyed by index. Required means non-empty with every entry set.
    template <std::ranges::sized_range L>
        requires RefType<std::ranges::range_value_t<L>>
    void Field(std::string_view name, const L& list, FieldFlags flags = FieldFlags::None) {
        const bool required = HasFlag(flags, FieldFlags::Required);
        if (required) Require(name, std::ranges::size(list) > 0);
        BeginGroup(name);
        std::size_t i = 0;
        for (const auto& ref : list) {
            IndexKey key(i++);
            Reference(key.view(), TargetOf(ref), flags);
        }
        EndGroup();
    }

    // An enum prints the name its type gives through an `EnumName(E)` function found next to
    // the enum, or its number when it has none.
    template <class E>
        requires std::is_enum_v<E>
    void Field(std::string_view name, E value) {
        if constexpr (requires { { EnumName(value) } -> std::convertible_to<std::string_view>; })
            Field(name, std::string_view(EnumName(value)));
        else
            Field(name, static_cast<int>(value));
    }

    // A nested record under its own group.
    template <InspectableRecord R>
    void Group(std::string_view name, const R& record) {
        BeginGroup(name);
        record.Inspect(*this);
        EndGroup();
    }
    // A group written in place: in.Group("lens", [&] { in.Field("fieldOfView", fov); });
    template <std::invocable F>
    void Group(std::string_view name, F&& describe) {
        BeginGroup(name);
        describe();
        EndGroup();
    }
    // A list of records: a group keyed by index, one group per record.
    template <std::ranges::sized_range L>
        requires InspectableRecord<std::ranges::range_value_t<L>>
    void Field(std::string_view name, const L& records) {
        BeginGroup(name);
        std::size_t i = 0;
        for (const auto& record : records) {
            IndexKey key(i++);
            Group(key.view(), record);
        }
        EndGroup();
    }

    // A shared asset (clip, material, mesh, sprite): its name, or null when there is none.
    template <class A>
    void Asset(std::string_view name, const std::shared_ptr<A>& asset, FieldFlags flags = FieldFlags::None) {
        if (HasFlag(flags, FieldFlags::Required)) Require(name, asset != nullptr);
        if (!asset) return Field(name, static_cast<const Object*>(nullptr));
        if constexpr (requires { asset->name(); })
            Field(name, std::string_view(asset->name()));
        else
            Field(name, std::string_view(asset->name));
    }

    // A list of shared assets: a group keyed by index.
    template <class A>
    void Asset(std::string_view name, const std::vector<std::shared_ptr<A>>& assets) {
        BeginGroup(name);
        std::size_t i = 0;
        for (const auto& asset : assets) {
            IndexKey key(i++);
            Asset(key.view(), asset);
        }
        EndGroup();
    }

private:
    // "0", "1", ... without touching the heap.
    struct IndexKey {
        explicit IndexKey(std::size_t i) : end(std::to_chars(text, text + sizeof text, i).ptr) {}
        std::string_view view() const { return {text, static_cast<std::size_t>(end - text)}; }
        char text[24];
        char* end;
    };
    template <class T>
    static const Object* TargetOf(const Ref<T>& ref) {
        const std::shared_ptr<ObjectAnchor>& anchor = ref.anchorPtr();
        return anchor ? anchor->object : nullptr;
    }
    void Reference(std::string_view name, const Object* target, FieldFlags flags) {
        if (HasFlag(flags, FieldFlags::Required)) Require(name, target != nullptr);
        Field(name, target);
    }
};

}  // namespace engine
